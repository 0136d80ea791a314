/*
 * Reads a free Italian payment text and draws from it the IBAN, the ModalitaPagamento code and the
 * due date. The IBAN is sought first because finding one decides the method when the text names
 * none. The method and the date are matched against a lower-case copy of the text. A part that
 * cannot be recognised stays empty or invalid.
 */
#include "invoice/elettronica/pagamentofatturapa.h"

#include "invoice/elettronica/controlli.h"

#include <QRegularExpression>

namespace {
// The IBAN in a run of letters, digits and blanks that starts like one: the
// longest prefix (without its blanks) whose check digits are right, so that
// the words after it do not matter.
QString ibanDa(const QString& testo) {
    // Four leading characters plus 11 to 40 more give 15 to 44 without blanks, so a candidate is
    // never shorter than the lowest length tried below.
    static const QRegularExpression candidato(
        QStringLiteral(R"(\b[A-Za-z]{2}[0-9]{2}(?: ?[A-Za-z0-9]){11,40})"));
    for (auto it = candidato.globalMatch(testo); it.hasNext();) {
        QString compatto = it.next().captured(0).toUpper();
        compatto.remove(QLatin1Char(' '));
        for (qsizetype lunghezza = qMin<qsizetype>(34, compatto.size()); lunghezza >= 15;
             --lunghezza)
            if (controllaIban(compatto.left(lunghezza)).isEmpty()) return compatto.left(lunghezza);
    }
    return {};
}

// The order decides when several are named: "contanti o bonifico" gives MP01. An IBAN alone means
// a bank transfer, but only after cash, cheque and card are ruled out.
QString modalitaDa(const QString& minuscolo, bool conIban) {
    static const QRegularExpression carta(
        QStringLiteral(R"(carta di (credito|debito|pagamento)|bancomat|\bpos\b)"));
    if (minuscolo.contains(QLatin1String("contant"))) return MODALITA_CONTANTI;
    if (minuscolo.contains(QLatin1String("assegno"))) return MODALITA_ASSEGNO;
    if (carta.match(minuscolo).hasMatch()) return MODALITA_CARTA;
    if (conIban || minuscolo.contains(QLatin1String("bonifico"))) return MODALITA_BONIFICO;
    return {};
}

QDate scadenzaDa(const QString& minuscolo, const QDate& dataDocumento) {
    static const QRegularExpression data(
        QStringLiteral(R"(\b([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{4})\b)"));
    if (const auto m = data.match(minuscolo); m.hasMatch()) {
        const QDate giorno(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        // An impossible date such as 31/02/2024 is passed over, and a term in days may still be
        // found.
        if (giorno.isValid()) return giorno;
    }
    static const QRegularExpression giorni(QStringLiteral(R"(\b([0-9]{1,3})\s*(gg|giorni)\b)"));
    if (const auto m = giorni.match(minuscolo); m.hasMatch() && dataDocumento.isValid()) {
        QDate giorno = dataDocumento.addDays(m.captured(1).toInt());
        static const QRegularExpression fineMese(QStringLiteral(R"(fine\s*mese|\bf\.?\s*m\.?)"));
        // Only the words after the number of days are searched. From 10/01/2024, "60 gg" gives
        // 10/03/2024 and "60 gg f.m." gives 31/03/2024.
        if (fineMese.match(minuscolo.mid(m.capturedEnd())).hasMatch())
            giorno = QDate(giorno.year(), giorno.month(), giorno.daysInMonth());
        return giorno;
    }
    return {};
}
} // namespace

PagamentoDelTesto pagamentoDelTesto(const QString& testo, const QDate& dataDocumento) {
    PagamentoDelTesto pagamento;
    const QString minuscolo = testo.toLower();
    pagamento.iban = ibanDa(testo);
    pagamento.modalita = modalitaDa(minuscolo, !pagamento.iban.isEmpty());
    pagamento.scadenza = scadenzaDa(minuscolo, dataDocumento);
    return pagamento;
}

// An empty code is refused too, with the same message.
QString controllaModalitaPagamento(const QString& codice) {
    static const QRegularExpression forma(QStringLiteral("^MP(0[1-9]|1[0-9]|2[0-3])$"));
    if (forma.match(codice).hasMatch()) return {};
    return QStringLiteral("il modo di pagamento è un codice da MP01 a MP23 (MP01 contanti, MP02 "
                          "assegno, MP05 bonifico, MP08 carta di pagamento)");
}
