#pragma once

#include <QString>

// The checks of the values an electronic invoice carries. Each check takes
// the value as typed (already put in its normal form by normalizza...) and
// returns an empty text when the value is good, otherwise the reason in
// Italian, ready for a message or the command-line tool.

// Upper case, without blanks, dots and hyphens; a leading "IT" dropped.
QString normalizzaPartitaIva(const QString& testo);
// Upper case, without blanks.
QString normalizzaCodice(const QString& testo);

// Eleven digits whose last is the check digit of the other ten.
QString controllaPartitaIva(const QString& partitaIva);
// Sixteen characters of a person (the check character of the first
// fifteen) or eleven digits of a company (checked as a VAT number).
QString controllaCodiceFiscale(const QString& codiceFiscale);
// Five digits.
QString controllaCap(const QString& cap);
// Two letters; with a municipalities file that holds records, one of its
// provinces.
QString controllaProvincia(const QString& provincia, const QString& codFile = {});
// Two letters, two check digits and 11 to 30 letters or digits (27
// characters in all for an Italian account), with the check digits right
// (the account read as a number leaves 1 when divided by 97).
QString controllaIban(const QString& iban);
// Seven letters or digits ("0000000": no code, the invoice goes to the PEC
// address or to the customer's reserved area).
QString controllaCodiceDestinatario(const QString& codice);
// A PEC address: a name, "@", a domain with a dot, no blanks.
QString controllaPec(const QString& pec);
// The next transmission number: one to five letters or digits.
QString controllaProgressivo(const QString& progressivo);

// The check digit of the first ten digits of a VAT number.
int cifraControlloPartitaIva(const QString& dieciCifre);
// True when the first character is a letter, false for a company's code
// made of digits: the fiscal code of a person has sixteen characters.
bool codiceFiscaleDiPersona(const QString& codiceFiscale);
