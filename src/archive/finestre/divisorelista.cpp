/*
 * A vertical splitter whose handles carry the heading labels. QSplitter calls `createHandle` as
 * widgets are added, so a label can be fetched only after its grid is in the splitter. Locking is
 * passed to each handle, which then keeps mouse events from the base class that does the dragging.
 */
#include "archive/finestre/divisorelista.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

DivisoreLista::DivisoreLista(QWidget* genitore) : QSplitter(Qt::Vertical, genitore) {
    // Without this a drag could shrink a grid to nothing in spite of its minimum height.
    setChildrenCollapsible(false);
    setOpaqueResize(true);
}

QSplitterHandle* DivisoreLista::createHandle() {
    return new ManigliaLista(orientation(), this);
}

QLabel* DivisoreLista::etichetta(int indice) const {
    // An index out of range gives a null handle, which the cast passes on, so the result is null.
    auto* maniglia = dynamic_cast<ManigliaLista*>(handle(indice));
    return maniglia ? maniglia->etichetta() : nullptr;
}

void DivisoreLista::blocca(bool bloccato) {
    for (int i = 0; i < count(); ++i)
        if (auto* maniglia = dynamic_cast<ManigliaLista*>(handle(i))) maniglia->blocca(bloccato);
}

ManigliaLista::ManigliaLista(Qt::Orientation orientamento, QSplitter* genitore)
    : QSplitterHandle(orientamento, genitore) {
    auto* layout = new QVBoxLayout(this);
    // The gap above the heading (50 twips).
    layout->setContentsMargins(0, 3, 0, 0);
    testo = new QLabel(this);
    // The mouse events go through the label to the handle beneath it.
    testo->setAttribute(Qt::WA_TransparentForMouseEvents);
    testo->setAutoFillBackground(true);
    testo->setMargin(2);
    layout->addWidget(testo);
}

void ManigliaLista::blocca(bool bloccato) {
    bloccata = bloccato;
    setCursor(bloccato ? Qt::ArrowCursor : Qt::SplitVCursor);
}

void ManigliaLista::paintEvent(QPaintEvent*) {
    // The label is the handle's face.
}

void ManigliaLista::mousePressEvent(QMouseEvent* evento) {
    // A press that does not reach the base class starts no drag.
    if (!bloccata) QSplitterHandle::mousePressEvent(evento);
}

void ManigliaLista::mouseMoveEvent(QMouseEvent* evento) {
    if (!bloccata) QSplitterHandle::mouseMoveEvent(evento);
}

void ManigliaLista::mouseReleaseEvent(QMouseEvent* evento) {
    if (!bloccata) QSplitterHandle::mouseReleaseEvent(evento);
}
