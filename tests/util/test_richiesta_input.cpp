/*
 * Drives an input request as a user would: avvia() opens it, digita() and incolla() edit its
 * field, ok() or annulla() tries to end it, and risultato() reads the outcome. The modes used are
 * 0 for a number, 1 for an amount, 2 for a file name and 3 for general text. A refused ok() leaves
 * the request open and its message in InterazioneScriptata, where the tests read it.
 */
#include "supporto/interazione_scriptata.h"
#include "supporto/qt_gtest.h"
#include "supporto/valuta_di_prova.h"
#include "util/richiestainput.h"
#include "util/tasti.h"

#include <gtest/gtest.h>

namespace {

// The format comes before the title here but after it in DatiInput. Both are strings, so the
// compiler would not notice them swapped.
RichiestaInput avvia(int modo, const QString& iniziale, const QString& prompt,
                     const QString& formato, const QString& titolo = {}) {
    RichiestaInput r;
    r.AvviaInput(DatiInput{modo, iniziale, prompt, titolo, formato});
    return r;
}

// Types the keys as the user does ("\b" is Backspace).
void digita(RichiestaInput& r, const QString& tasti) {
    for (QChar t : tasti) r.digita(t.unicode());
}

// Puts a text in the field as a paste does, then releases Ctrl+V.
void incolla(RichiestaInput& r, const QString& testo) {
    // The text goes straight into the field, past the key-by-key checks; any cleaning has to
    // happen on the release below.
    r.campo().testo.replace(r.campo().inizioSelezione, r.campo().lunghezzaSelezione, testo);
    r.campo().poneCursore(r.campo().inizioSelezione + int(testo.size()));
    r.rilascia(TastoV, StatoCtrl);
}

// The format is filled in beforehand, so a test can tell whether the request wrote a result or
// left it alone.
DatiInput risultato(const RichiestaInput& r) {
    DatiInput dati;
    dati.formato = QStringLiteral("invariato");
    r.risultato(dati);
    return dati;
}

} // namespace

TEST(RichiestaInput, NumeroConLimitiSuggerimentiEMessaggi) {
    InterazioneScriptata interazione;
    // The initial text packs value, maximum and minimum between slashes: 12, at most 100, at least
    // 5.
    RichiestaInput r = avvia(0, "12/100/5", "DIGITARE IL NUMERO", "00000", "Edita Numero");
    EXPECT_EQ(r.titolo(), QString("Edita Numero"));
    EXPECT_EQ(r.nomeCampo(), QString("Numero"));
    EXPECT_EQ(r.prompt(), QString("DIGITARE IL NUMERO\r\rValori consentiti:\r"
                                  "Non maggiore di 100, Non minore di 5"));
    EXPECT_EQ(r.campo().testo, QString("12"));
    EXPECT_EQ(r.campo().lunghezzaSelezione, 2); // the whole text selected
    EXPECT_EQ(r.ValoreMassimo(), 100);
    EXPECT_EQ(r.ValoreMinimo(), 5);

    // The initial text is selected, so typing replaces it: the field holds 150, not 12150.
    digita(r, "150");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Il valore digitato non è valido perchè maggiore di quello consentito."));
    EXPECT_EQ(r.campo().lunghezzaSelezione, 3); // selected again for retyping
    // Typing over the new selection leaves 3 alone, which is below the minimum of 5.
    digita(r, "3");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Il valore digitato non è valido perchè minore di quello consentito."));
    EXPECT_FALSE(r.chiuso());
    digita(r, "12");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.chiuso());
    // Final number formatting with the template.
    EXPECT_EQ(risultato(r).formato, QString("00012"));
    // A prompt that is still filled marks a confirmed request; annulla() empties it.
    EXPECT_FALSE(risultato(r).prompt.isEmpty());
}

TEST(RichiestaInput, SuggerimentiDiUnSoloLimiteEZeroNessunLimite) {
    InterazioneScriptata interazione;
    EXPECT_TRUE(avvia(0, "7/50", "P", "000").prompt().endsWith(
        "P\r\rValore consentito: Non maggiore di 50"));
    // An empty middle part means no maximum, so only the minimum is suggested.
    EXPECT_TRUE(avvia(0, "7//3", "P", "000").prompt().endsWith(
        "P\r\rValore consentito: Non minore di 3"));
    EXPECT_EQ(avvia(0, "7", "", "000").prompt(), QString("/")); // an empty prompt is "/"

    // Zero sets no bound: were it taken as a maximum, 99999 would be refused.
    RichiestaInput senzaLimiti = avvia(0, "7/0/0", "P", "00000");
    digita(senzaLimiti, "99999");
    EXPECT_TRUE(senzaLimiti.ok());
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

TEST(RichiestaInput, ImportoTornaInFormaDiVisualizzazione) {
    ValutaDiProva euro;
    InterazioneScriptata interazione;
    // Typed: the point goes to the decimals.
    RichiestaInput digitato = avvia(1, "", "IMPORTO", "000.000.000", "Edita Importo");
    digita(digitato, "1234.50");
    ASSERT_TRUE(digitato.ok());
    EXPECT_EQ(risultato(digitato).formato, QString("1.234,50"));

    // Pasted or left as raw text: still 1.234,50, never 123.450,00.
    RichiestaInput grezzo = avvia(1, "", "IMPORTO", "000.000.000");
    grezzo.campo().testo = "1234.50";
    ASSERT_TRUE(grezzo.ok());
    EXPECT_EQ(risultato(grezzo).formato, QString("1.234,50"));

    // Bounds are read in machine form: 1.500,00 is above 1.000.
    RichiestaInput limitato = avvia(1, "1.000,00/1.000,00/10,00", "IMPORTO", "000.000.000");
    EXPECT_EQ(limitato.ValoreMassimo(), 1000);
    EXPECT_EQ(limitato.ValoreMinimo(), 10);
    // In this mode the input format is a fixed one, not the template passed to avvia().
    EXPECT_EQ(limitato.FormatoInput(), QString("+14##,##.00"));
    EXPECT_EQ(FormatoImportoInput, QString("+14##,##.00"));
    digita(limitato, "1500");
    EXPECT_FALSE(limitato.ok());
    // This is the only message of the whole test, so the two earlier requests were accepted
    // without one.
    EXPECT_EQ(interazione.messaggi().size(), 1);
    // The refused 1500 is replaced. A typed comma also starts the decimals, and the missing second
    // one is filled in: 999,5 comes back as 999,50.
    digita(limitato, "999,5");
    ASSERT_TRUE(limitato.ok());
    EXPECT_EQ(risultato(limitato).formato, QString("999,50"));
}

TEST(RichiestaInput, NomeFileRifiutaICaratteriELimitaLaLunghezza) {
    InterazioneScriptata interazione;
    // The format carries two things: the part before the backslash becomes FormatoInput(), the
    // number after it the maximum length. The title passed in gives way to the mode's own.
    RichiestaInput r = avvia(2, "", "Digitare il nome", "  \\40", "Titolo ignorato");
    EXPECT_EQ(r.titolo(), QString("Input Nome File"));
    EXPECT_EQ(r.nomeCampo(), QString("Nome File"));
    EXPECT_EQ(r.lunghezzaMassima(), 40);
    EXPECT_EQ(r.FormatoInput(), QString("  "));
    EXPECT_EQ(r.prompt(), QString("Digitare il nome\r\n\r\nI caratteri digitati non ammessi vengono "
                                  "ignorati.\r\n\r\nSono consentiti non più di 40 caratteri"));
    digita(r, "Verdi, Mario");
    EXPECT_EQ(r.campo().testo, QString("VerdiMario"));
    // None of these characters gets in, so the final Backspace removes the "o" of Mario.
    digita(r, "._\\/:*?<>|@\"\b");
    EXPECT_EQ(r.campo().testo, QString("VerdiMari"));
    // The field holds 9 characters, so only 31 of the 50 are taken.
    digita(r, QString(50, 'x'));
    EXPECT_EQ(r.campo().testo.size(), 40);
    // A paste is cleaned and cut to the limit too.
    r.campo().selezionaTutto();
    // The spaces go and e' becomes one accented letter, which leaves 10 characters; 30 of the 40
    // y's then fit the limit.
    incolla(r, "Rossi Anna e'" + QString(40, 'y'));
    EXPECT_EQ(r.campo().testo, "RossiAnnaè" + QString(30, 'y'));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(risultato(r).formato, "RossiAnnaè" + QString(30, 'y'));
}

TEST(RichiestaInput, GenericoIncollaEStringaNulla) {
    InterazioneScriptata interazione;
    RichiestaInput r = avvia(3, "", "Cerca", "");
    EXPECT_EQ(r.titolo(), QString("Input")); // the default caption
    EXPECT_EQ(r.prompt(), QString("Cerca"));
    EXPECT_EQ(r.lunghezzaMassima(), 0);
    // Nothing has been typed yet, and an empty text is refused.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("La stringa nulla non può essere accettata."));
    // Here the paste keeps its space and point, unlike in the file name mode, but e' is still
    // turned into the accented letter.
    incolla(r, "file e'.txt");
    EXPECT_EQ(r.campo().testo, QString("file è.txt"));
    // Typed one key at a time the apostrophe stays.
    digita(r, " e'");
    EXPECT_EQ(r.campo().testo, QString("file è.txt e'"));
    EXPECT_TRUE(r.ok());
}

TEST(RichiestaInput, AnnullaSvuotaIlPromptQualunqueCosaSiaDigitata) {
    RichiestaInput r = avvia(3, "testo", "Cerca", "");
    digita(r, "altro");
    r.annulla();
    EXPECT_TRUE(r.chiuso());
    // An empty prompt is how the caller learns of the cancel; the format keeps what the caller had
    // put there, not the typed text.
    const DatiInput dati = risultato(r);
    EXPECT_TRUE(dati.prompt.isEmpty());
    EXPECT_EQ(dati.formato, QString("invariato"));
}
