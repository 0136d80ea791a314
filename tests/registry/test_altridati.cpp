/*
 * Tests the panel that edits a contact's identifiers, phones and e-mail addresses, which are
 * stored as packed text in the columns of one row. The data goes from the columns to the panel's
 * fields through riempie, is filtered key by key or edited as a list, and returns to column text
 * through the colonna methods and validaTelefoni. The e-mail list ends with a marker line that is
 * not an address and must stay last.
 */
#include "registry/altridati.h"
#include "supporto/qt_gtest.h"

#include <gtest/gtest.h>

namespace {
// The key rules change the character in place, and 0 means that the key is refused. Returning the
// result lets one expectation cover both refusal and conversion.
int digita(void (*regola)(const Campo&, int&), const Campo& campo, int carattere) {
    regola(campo, carattere);
    return carattere;
}
} // namespace

TEST(Pannello, RiempitoDalleColonneNascoste) {
    AltriDati p;
    // Identifiers, phones and addresses sit in columns 6, 7 and 8, counted from 0. Phones with the
    // same tag share a slot: the two (U) numbers become "1;2" and the (C) number fills the second
    // slot.
    p.riempie(rigaDaTesto("a\t\t\t\t\t\t01234567890\t(U)1;(U)2(C)3\tx@y;nota;z@w;coda;"));
    EXPECT_EQ(p.partitaIva, "01234567890");
    EXPECT_EQ(p.codiceFiscale, "");
    EXPECT_EQ(p.telefoni, (QStringList{"1;2", "3", "", ""}));
    // Pieces up to the last address are kept, then the end marker.
    EXPECT_EQ(p.email, (QStringList{"x@y", "nota", "z@w", FINE_LISTA_EMAIL}));
    EXPECT_EQ(FINE_LISTA_EMAIL, QString(20, '-'));
    // Only pieces with an at sign go back to the column, so "nota" is shown in the list but not
    // written.
    EXPECT_EQ(p.colonnaEmail(), "x@y;z@w");

    p.riempie(rigaDaTesto("a\t\t\t\t\t\tRSSMRA80A01H501U"));
    EXPECT_EQ(p.partitaIva, "");
    EXPECT_EQ(p.codiceFiscale, "RSSMRA80A01H501U");
    EXPECT_EQ(p.email, QStringList{FINE_LISTA_EMAIL});
    p.riempie(rigaDaTesto("a\t\t\t\t\t\t0123,RSS"));
    // With a comma, the two identifiers are split around it. Without one, the form of the value
    // decides: digits go to partitaIva, a code with letters to codiceFiscale.
    EXPECT_EQ(p.partitaIva, "0123");
    EXPECT_EQ(p.codiceFiscale, "RSS");
    EXPECT_EQ(p.colonnaIdentificativi(), "0123,RSS");
}

TEST(Pannello, DigitazioneIdentificativi) {
    const Campo campo;
    EXPECT_EQ(digita(tastoPartitaIva, campo, '7'), '7');
    EXPECT_EQ(digita(tastoPartitaIva, campo, 'a'), 0);
    EXPECT_EQ(digita(tastoPartitaIva, campo, ' '), 0);
    EXPECT_EQ(digita(tastoPartitaIva, campo, 8), 8);
    EXPECT_EQ(digita(tastoCodiceFiscale, campo, 'r'), 'R');
    EXPECT_EQ(digita(tastoCodiceFiscale, campo, 0xE0), 0xC0); // à → À
    EXPECT_EQ(digita(tastoCodiceFiscale, campo, '5'), '5');
    EXPECT_EQ(digita(tastoCodiceFiscale, campo, ' '), 0);
    EXPECT_EQ(digita(tastoCodiceFiscale, campo, 8), 8);
}

TEST(Pannello, DigitazioneTelefonoEEmail) {
    // The caret is at 2, right before the existing separator, so another one there would leave an
    // empty number. At 5, the end of the text, a separator is accepted.
    Campo campo{"12;34", 2, 0, false};
    EXPECT_EQ(digita(tastoTelefono, campo, ','), 0); // ";" already after the caret
    campo.poneCursore(5);
    // Each of these characters is turned into a semicolon, the one separator used in the stored
    // phones.
    for (int c : {',', '-', '.', '/', ';'}) EXPECT_EQ(digita(tastoTelefono, campo, c), ';');
    EXPECT_EQ(digita(tastoTelefono, campo, '9'), '9');
    for (int c : {' ', '@', 'a', '+'}) EXPECT_EQ(digita(tastoTelefono, campo, c), 0);
    EXPECT_EQ(digita(tastoTelefono, campo, 8), 8);

    EXPECT_EQ(digita(tastoEmail, campo, ' '), 0);
    EXPECT_EQ(digita(tastoEmail, campo, '@'), 0);
    EXPECT_EQ(digita(tastoEmail, campo, '.'), '.');
}

TEST(Pannello, ValidazioneTelefoni) {
    AltriDati p;
    p.telefoni = {"1,2;;", "", "3;;;4", ""};
    // The comma becomes a semicolon, and repeated or trailing separators are dropped: "1,2;;"
    // gives "1;2". Empty slots write no tag, so only (U) and (A) appear.
    EXPECT_EQ(p.validaTelefoni(), "(U)1;2(A)3;4");
    EXPECT_EQ(p.telefoni, (QStringList{"1;2", "", "3;4", ""}));
}

TEST(Pannello, ListaEmail) {
    AltriDati p;
    p.riempie(rigaDaTesto("\t\t\t\t\t\t\t\ta@x;b@x"));
    p.entraInEmail();
    EXPECT_EQ(p.emailSelezionata, 2); // the end marker

    // Add: refused with a part missing or a duplicate ignoring case.
    p.localeEmail = "c";
    EXPECT_FALSE(p.aggiungeEmail());
    p.dominioEmail = "X";
    p.localeEmail = "A";
    // A@X matches the stored a@x when case is ignored, so it is refused.
    EXPECT_FALSE(p.aggiungeEmail());
    p.localeEmail = "c";
    EXPECT_TRUE(p.aggiungeEmail()); // before the end marker
    EXPECT_EQ(p.email, (QStringList{"a@x", "b@x", "c@X", FINE_LISTA_EMAIL}));
    EXPECT_EQ(p.emailSelezionata, 2);

    // Move down on the last address does nothing; move up swaps.
    EXPECT_FALSE(p.spostaEmailGiu());
    EXPECT_TRUE(p.spostaEmailSu());
    EXPECT_EQ(p.colonnaEmail(), "a@x;c@X;b@x");
    EXPECT_EQ(p.emailSelezionata, 1);
    // Selecting an address also copies its two parts into the edit fields. The insertion of "d"
    // further down relies on this to get its domain.
    p.cliccaEmail(0);
    EXPECT_FALSE(p.spostaEmailSu());
    EXPECT_EQ(p.localeEmail, "a");
    EXPECT_EQ(p.dominioEmail, "x");
    EXPECT_TRUE(p.spostaEmailGiu());
    EXPECT_EQ(p.colonnaEmail(), "c@X;a@x;b@x");

    // Insert before the selected item.
    p.cliccaEmail(0);
    p.localeEmail = "d";
    EXPECT_TRUE(p.aggiungeEmail());
    EXPECT_EQ(p.colonnaEmail(), "d@X;c@X;a@x;b@x"); // the domain of the clicked c@X

    // Remove: the end marker stays; the next item takes the selection.
    p.cliccaEmail(4);
    // The list has four addresses, so index 4 is the end marker, which cannot be removed.
    EXPECT_FALSE(p.rimuoveEmail());
    p.cliccaEmail(1);
    EXPECT_TRUE(p.rimuoveEmail());
    EXPECT_EQ(p.email[p.emailSelezionata], "a@x");
    EXPECT_EQ(p.colonnaEmail(), "d@X;a@x;b@x");
}
