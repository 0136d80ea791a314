#pragma once

#include <QSplitter>
#include <QSplitterHandle>

class QLabel;

// The document list's grids one above the other, the heading labels of
// the second and third grid being the splitters between them: dragging a
// heading moves it and resizes the grids above and below it, none below its
// minimum height (a grid already at its minimum pushes the next heading).
class DivisoreLista : public QSplitter {
public:
    explicit DivisoreLista(QWidget* genitore = nullptr);

    // The heading label of a handle (1 and 2; 0 is never shown).
    QLabel* etichetta(int indice) const;
    // While a new document is being named the headings do not move.
    void blocca(bool bloccato);

protected:
    QSplitterHandle* createHandle() override;
};

// A heading label that is a splitter handle.
class ManigliaLista : public QSplitterHandle {
public:
    ManigliaLista(Qt::Orientation orientamento, QSplitter* genitore);

    QLabel* etichetta() const { return testo; }
    void blocca(bool bloccato);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QLabel* testo = nullptr;
    bool bloccata = false;
};
