#pragma once

#include <QDate>
#include <QString>

// What a document's payment text ("TIPO di PAGAMENTO") says of the payment,
// as far as the electronic invoice can tell it: how (a FatturaPA
// ModalitaPagamento code), to which account and by when.

inline const QString MODALITA_CONTANTI = QStringLiteral("MP01");
inline const QString MODALITA_ASSEGNO = QStringLiteral("MP02");
inline const QString MODALITA_BONIFICO = QStringLiteral("MP05");
inline const QString MODALITA_CARTA = QStringLiteral("MP08");

struct PagamentoDelTesto {
    QString modalita; // empty when the text does not say
    QString iban;     // the first good IBAN written in the text, blanks removed
    QDate scadenza;   // invalid when the text gives no term
};

// dataDocumento: the day a term in days ("a 30 giorni", "60 gg d.f.")
// counts from; "fine mese" brings it to the end of its month. A date
// written in the text ("entro il 30/04/2024") is the term itself.
PagamentoDelTesto pagamentoDelTesto(const QString& testo, const QDate& dataDocumento);

// A ModalitaPagamento code, MP01 to MP23; empty when good.
QString controllaModalitaPagamento(const QString& codice);
