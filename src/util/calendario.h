#pragma once

#include "util/giorni.h"

#include <QDate>
#include <QLocale>
#include <QString>

// The date picker (frmCalendario, "Gestione DATE") and its day calculator
// (frmCalcolaGiorni, "Calcola Giorni"). The picker builds DataScelta,
// "dd/mm/yyyy", from day, month and year buttons; on closing DataScelta is
// that date, "/" for "Data Nulla" or empty for "Annulla".

inline const QString TITOLO_CALENDARIO = QStringLiteral("Gestione DATE");
inline const QString TITOLO_CALCOLA_GIORNI = QStringLiteral("Calcola Giorni");

// What a box of digits accepts (the year box, the days box): digits and
// Backspace; anything else becomes 0 (swallowed).
int soloCifre(int carattere);

class Calendario {
public:
    // data: the caller's date ("dd/mm/yyyy"; an empty or unreadable text
    // means today). With annoBloccato the year box and the arrows are
    // disabled; anno is the year they are locked to (0: the year of data),
    // which the date takes when it has another.
    Calendario(const QString& data, QDate oggi, bool annoBloccato = false, int anno = 0);

    const QString& DataScelta() const { return dataScelta; }
    // The date in the host's long format, empty when DataScelta is no date.
    QString dataEstesa(const QLocale& locale = QLocale()) const;
    const QString& testoAnno() const { return anno; }
    bool annoModificabile() const { return !bloccato || IndiceCalcGiorni_ != 0; }
    // Day buttons 29, 30 and 31 follow the month; the others are always shown.
    bool giornoVisibile(int giorno) const;
    int giornoScelto() const;
    int meseScelto() const;
    // "Data Odierna" is offered unless the year is locked to another year.
    bool dataOdiernaAbilitata() const;
    bool calcolaGiorniVisibile() const { return IndiceCalcGiorni_ == 0; }
    // The picker has hidden: the caller takes DataScelta.
    bool chiuso() const { return finito; }

    void giorno(int g);
    void mese(int m);
    // The year box's text as typed: four digits set the year.
    void scriveAnno(const QString& testo);
    void annoPrecedente();
    void annoSuccessivo();

    void ok();
    void dataOdierna();
    void dataNulla();
    void annulla();

    // The day calculator, opened modally from the picker.
    struct Calcolatore {
        bool visibile = false;
        QString dataIniziale;
        QString numeroGiorni;
        QString dataFinale;
    };
    const Calcolatore& calcolatore() const { return calc; }
    int IndiceCalcGiorni() const { return IndiceCalcGiorni_; }

    void apreCalcolaGiorni();
    // A click on a date box (1 initial, 2 final) or on its caption: the
    // calculator hides and the picker picks that date; its "O.K." fills the box.
    void chiedeDataCalcolo(int indice);
    void scriveGiorni(const QString& testo) { calc.numeroGiorni = testo; }
    // One of the three "Calcola" buttons; false after the message.
    bool calcola(CalcoloGiorni calcolo);
    void chiudeCalcolaGiorni();

private:
    void impostaAnno(int valore);
    void aggiustaGiorni(int meseMostrato);
    void riprendeCalcolatore(const QString* data);
    void chiude(const QString& risultato);

    QDate oggi;
    bool bloccato;
    int annoBloccato;
    QString dataScelta;
    QString anno;
    bool mostra29 = true, mostra30 = true, mostra31 = true;
    bool finito = false;
    Calcolatore calc;
    int IndiceCalcGiorni_ = 0;
};
