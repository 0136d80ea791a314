/*
 * Drives the invoice editor through its handlers: a document is written to disk, opened from the
 * list and loaded, then edited cell by cell while the tests read the grids and the totals panel.
 * Editing an amount reformats the cell and updates the totals at once, so no test asks for a
 * recalculation. Option2_Click chooses between the fees and expenses grids, and the total line
 * follows that choice. Print boxes and header options are checked both in the document and in
 * stato, which must stay equal. The last test needs no document: it covers the free functions that
 * decide what an arrow key does inside a description.
 */
#include "invoice/editorfattura.h"
#include "supporto/documento_aperto_di_prova.h"
#include "util/cp1252.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class EditorDiProva : public ::testing::Test, public DocumentoApertoDiProva {
protected:
    std::unique_ptr<EditorFattura> editor;

    // The document written in 2024, opened from the list, loaded into the editor.
    void apreDocumento(const QString& nome = "Verdi_001_1003",
                       const Documento& d = documentoVuotoDiProva(), int griglia = 0) {
        // The order matters: the file must be on disk before apre can pick it from the list, and
        // the editor is built on the commands that avvia has started. carica comes last because it
        // loads the document just opened.
        scrive(2024, nome, d);
        avvia(2024);
        apre(griglia);
        editor = std::make_unique<EditorFattura>(*comandi);
        editor->carica();
    }
    SorgenteGriglia& prestazioni() { return editor->griglia(GrigliaPrestazioni); }
    const RigaTotali& riga(RigaPannello r) const { return editor->totali().riga(r); }
};

} // namespace

TEST_F(EditorDiProva, EsempioSvoltoScrittoNelleGriglie) {
    apreDocumento();
    prestazioni().modificaCella(1, 0, "Progetto");
    prestazioni().modificaCella(1, 1, "1000");
    // The index selects the row command: 0 moves the current row up, 1 moves it down, 2 adds a row
    // and makes it current, 3 deletes it.
    editor->cmdSuGiu_Click(2);
    EXPECT_EQ(editor->riga(), 2);
    prestazioni().modificaCella(2, 1, "500");
    editor->Option2_Click(GrigliaSpese);
    EXPECT_EQ(editor->rigaTotali().cella(0, 0), QString("SOMMANO le ANTICIPAZIONI  €  "));
    editor->griglia(GrigliaSpese).modificaCella(1, 1, "100");
    EXPECT_EQ(editor->rigaTotali().cella(0, 1), QString("100,00"));
    editor->Option2_Click(GrigliaPrestazioni);

    // Each line builds on the ones above. Fees are 1.000 + 500 = 1.500; 4 % of that is 60,00; 4 %
    // of 1.560 is 62,40; 22 % of 1.622,40 is 356,928, rounded to 356,93; the sum is 1.979,33. The
    // withholding is 20 % of 1.560, without the second contribution, so 312,00. To pay: 1.979,33 -
    // 312,00 + 100,00 = 1.767,33.
    const std::array<RigaTotali, RIGHE_PANNELLO> atteso{{
        {"TOTALE ONORARIO", "1.500,00", true},
        {"Contributo INPS il 4% su € 1.500,00", "60,00", true},
        {"Contributo ex Art 10 L. 6/81 il 4% su € 1.560,00", "62,40", true},
        {"I.V.A. il 22% su € 1.622,40", "356,93", true},
        {"TOTALE FATTURA click qui per calcolo a ritroso ->", "1.979,33", true},
        {"Ritenute di acconto il 20% su € 1.560,00  - in cifra tonda", "312,00", true},
        {"Spese", "100,00", true},
        {"Totale da Pagare", "1.767,33", true},
    }};
    for (int i = 0; i < RIGHE_PANNELLO; ++i)
        EXPECT_EQ(editor->totali().pannello[size_t(i)], atteso[size_t(i)]) << i;
    EXPECT_EQ(editor->rigaTotali().cella(0, 0), QString("SOMMANO le PRESTAZIONI  €  "));
    EXPECT_EQ(editor->rigaTotali().cella(0, 1), QString("1.500,00"));
    // The grids keep their rows across the switch.
    EXPECT_EQ(prestazioni().cella(1, 0), QString("Progetto"));
    EXPECT_EQ(prestazioni().cella(2, 1), QString("500,00"));
    EXPECT_EQ(editor->griglia(GrigliaSpese).cella(1, 1), QString("100,00"));
    EXPECT_EQ(prestazioni().cella(0, 0), QString("Descrizione delle Prestazioni"));
    EXPECT_EQ(editor->griglia(GrigliaSpese).cella(0, 0), QString("Descrizione delle Anticipazioni"));
    EXPECT_EQ(prestazioni().cella(0, 1), QString("Importo"));
}

TEST_F(EditorDiProva, CellaImportoFormattataZeroVuota) {
    apreDocumento();
    struct Caso {
        QString digitato;
        QString cella;
        QString totale;
    };
    // The point separates thousands and the comma decimals, so "1.000" is one thousand. A trailing
    // comma is accepted. Zero, empty text and text that is not a number all leave the cell and the
    // total blank instead of showing "0,00".
    const Caso casi[] = {
        {"1.000", "1.000,00", "1.000,00"}, {"1.234,5", "1.234,50", "1.234,50"},
        {"-12,", "-12,00", "-12,00"},      {"0", "", ""},
        {"", "", ""},                      {"abc", "", ""},
    };
    // The same cell is used for all cases, so an amount left over from the case before would show
    // up as a failure.
    for (const Caso& c : casi) {
        prestazioni().modificaCella(1, 1, c.digitato);
        EXPECT_EQ(prestazioni().cella(1, 1), c.cella) << c.digitato.toStdString();
        EXPECT_EQ(riga(RigaOnorario).importo, c.totale) << c.digitato.toStdString();
    }
    // A description is kept as typed, line breaks included.
    prestazioni().modificaCella(1, 0, "riga uno\r\nriga due");
    EXPECT_EQ(prestazioni().cella(1, 0), QString("riga uno\r\nriga due"));
}

// Row 0 of a grid holds the headings, so data rows count from 1. A document without lines still
// has one data row, and the last one left cannot be deleted.
TEST_F(EditorDiProva, ComandiDiRigaConUnRigoAlMeno) {
    apreDocumento();
    EXPECT_FALSE(editor->eliminaAbilitato());
    // The handler itself has to refuse, whatever state the button is in.
    editor->cmdSuGiu_Click(3); // disabled: nothing happens
    EXPECT_EQ(editor->righeDati(GrigliaPrestazioni), 1);
    editor->cmdSuGiu_Click(2);
    EXPECT_TRUE(editor->eliminaAbilitato());
    editor->cmdSuGiu_Click(2);
    for (int r = 1; r <= 3; ++r) {
        prestazioni().modificaCella(r, 0, QString("rigo %1").arg(r));
        prestazioni().modificaCella(r, 1, QString::number(r * 100));
    }
    EXPECT_EQ(riga(RigaOnorario).importo, QString("600,00"));
    // Up on row 1 and down on the last row do nothing.
    editor->posizionaCella(1, 1);
    editor->cmdSuGiu_Click(0);
    EXPECT_EQ(editor->riga(), 1);
    // The moved row changes place with its neighbour and stays the current one, so repeated clicks
    // carry the same row along.
    editor->cmdSuGiu_Click(1);
    EXPECT_EQ(editor->riga(), 2);
    EXPECT_EQ(prestazioni().cella(2, 0), QString("rigo 1"));
    EXPECT_EQ(prestazioni().cella(1, 0), QString("rigo 2"));
    editor->posizionaCella(3, 1);
    editor->cmdSuGiu_Click(1);
    EXPECT_EQ(editor->riga(), 3);
    // Deleting the last of three makes row 2 current and updates the totals.
    editor->cmdSuGiu_Click(3);
    EXPECT_EQ(editor->righeDati(GrigliaPrestazioni), 2);
    EXPECT_EQ(editor->riga(), 2);
    EXPECT_EQ(editor->colonna(), 0);
    EXPECT_EQ(riga(RigaOnorario).importo, QString("300,00"));
    // Deleting row 1: the next row moves up into its place.
    editor->posizionaCella(1, 0);
    // After the earlier move the rows are "rigo 2" and "rigo 1", in that order; deleting the first
    // leaves "rigo 1" with its 100,00.
    editor->cmdSuGiu_Click(3);
    EXPECT_EQ(editor->riga(), 1);
    EXPECT_EQ(prestazioni().cella(1, 0), QString("rigo 1"));
    EXPECT_FALSE(editor->eliminaAbilitato());
}

TEST_F(EditorDiProva, CalcoloARitroso) {
    Documento d = documentoVuotoDiProva();
    // The second row has a description but no amount, so it does not stand in the way of the
    // backward calculation, which needs the amounts to be in row 1 alone.
    d.griglie[0].righe = {{"Progetto", "1.000,00"}, {"varie", ""}};
    d.griglie[1].righe = {{"Bolli", "100,00"}};
    d.griglie[1].totale = 100;
    apreDocumento("Verdi_001_1003", d);
    editor->posizionaCella(2, 0);
    // The amount typed includes the 100,00 of expenses, leaving 1.900,00 for the invoice. Divided
    // by 1,04 x 1,04 x 1,22 = 1,319552 this gives 1.439,88, and calculating forwards from there
    // returns exactly 1.900,00.
    interazione.scrive("2.000,00");
    EXPECT_EQ(editor->lbFat_Click(), EsitoRitroso::Calcolato);
    const auto& input = interazione.eventi().back().input;
    EXPECT_EQ(input.titolo, QString("Edita Importo"));
    // The proposed amount is the invoice total before the change, without expenses: 1.000 + 40 +
    // 41,60 + 237,95 = 1.319,55.
    EXPECT_EQ(input.testoIniziale, QString("1.319,55"));
    // The editor was on row 2, column 0; the calculation moves it to the amount it has rewritten.
    EXPECT_EQ(editor->riga(), 1);
    EXPECT_EQ(editor->colonna(), 1);
    EXPECT_EQ(prestazioni().cella(1, 1), QString("1.439,88"));
    EXPECT_EQ(riga(RigaTotaleFattura).importo, QString("1.900,00"));

    // Refused with the amount on another row.
    prestazioni().modificaCella(1, 1, "");
    prestazioni().modificaCella(2, 1, "1000");
    // One amount is enough for a refusal when it is not in row 1: the result would be written
    // there and the amount in row 2 would still be added.
    EXPECT_EQ(editor->lbFat_Click(), EsitoRitroso::PiuImporti);
    EXPECT_EQ(interazione.ultimoMessaggio(), MESSAGGIO_RITROSO_PIU_IMPORTI);
    // Refused on the expenses grid, where the editor stays.
    editor->Option2_Click(GrigliaSpese);
    editor->posizionaCella(1, 0);
    EXPECT_EQ(editor->lbFat_Click(), EsitoRitroso::GrigliaSpese);
    EXPECT_EQ(interazione.ultimoMessaggio(), MESSAGGIO_RITROSO_SPESE);
    EXPECT_EQ(editor->colonna(), 0);
    EXPECT_TRUE(interazione.copioneFinito());
}

TEST_F(EditorDiProva, ArrotondamentoCaselleDiStampaEIntestazione) {
    Documento d = documentoVuotoDiProva();
    d.griglie[0].righe = {{"Progetto", "1.234,56"}};
    apreDocumento("Verdi_001_1003", d);
    EXPECT_EQ(riga(RigaRitenuta).importo, QString("256,79")); // (1.234,56 + 49,38) x 20 %
    // Ticking the box rounds the withholding to whole euros, 256,79 to 257,00, and records the
    // choice in the document so that it can be saved with it.
    editor->Check1_Click(true);
    EXPECT_EQ(riga(RigaRitenuta).importo, QString("257,00"));
    EXPECT_EQ(editor->documento().arrotondamento, 1);
    stato.InCaricamento = true; // while loading the box does nothing
    editor->Check1_Click(false);
    EXPECT_EQ(riga(RigaRitenuta).importo, QString("257,00"));
    stato.InCaricamento = false;

    // The print boxes stay equal to the rates dialog's.
    editor->chBanca_Click(false);
    EXPECT_FALSE(stato.dichiarazioni.valori.stampaBanca);
    // A click on a label toggles its box: index 2 turns the bank text, just switched off, on
    // again, and index 3 turns the privacy notice off.
    editor->Label1_Click(2);
    EXPECT_TRUE(editor->documento().dichiarazioni.stampaBanca);
    EXPECT_TRUE(stato.dichiarazioni.valori.stampaBanca);
    editor->Label1_Click(3);
    EXPECT_FALSE(editor->documento().dichiarazioni.stampaInformativa);
    EXPECT_FALSE(stato.dichiarazioni.valori.stampaInformativa);

    // Header options reach the letterhead editor too.
    EXPECT_TRUE(editor->allineamentoVisibile());
    editor->alOption_Click(AllineaDestra);
    for (const RigaIntestazione& r : editor->documento().intestazione.righe)
        EXPECT_EQ(r.allineamento, AllineaDestra);
    EXPECT_EQ(stato.intestazioneEditor.righe[3].allineamento, AllineaDestra);
    editor->chRiquadro_Click(true);
    EXPECT_TRUE(editor->documento().intestazione.riquadrata());
    EXPECT_TRUE(stato.intestazioneEditor.riquadrata());
    // The mode is written straight into the document, with no click, so the visibility of the
    // alignment options has to be worked out from the document when asked.
    editor->documento().intestazione.impostaCifraOpzione(1, ModoLogo);
    EXPECT_FALSE(editor->allineamentoVisibile());

    editor->clickCliente();
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("La finestra «Archivio Clienti» non è ancora disponibile."));
}

TEST_F(EditorDiProva, SalvaStampaAiutoECartella) {
    // Grid 1 lists the credit notes, where the _NC ending of the name puts this document.
    apreDocumento("Verdi_007_1003_NC", documentoVuotoDiProva(), 1);
    // The quotation marks must come back unchanged when the saved file is read again; the
    // comparison of the rows below checks it.
    prestazioni().modificaCella(1, 0, "Progetto \"A\"");
    prestazioni().modificaCella(1, 1, "1000");
    const QString file = anno(2024) + "Verdi_007_1003_NC";
    ASSERT_TRUE(editor->salva());
    const Documento salvato = riletto(file);
    EXPECT_EQ(salvato.griglie[0].righe, editor->documento().griglie[0].righe);
    EXPECT_EQ(salvato.griglie[0].totale, 1000);
    // 22 % of 1.081,60, which is 1.000 plus the two contributions of 40,00 and 41,60.
    EXPECT_EQ(salvato.testoIva, QString("237,95"));

    // The print: kind, number and date from the document being edited.
    EXPECT_EQ(editor->stampa(), EsitoStampa::Scritta);
    // The print is written to the temporary file in code page 1252, so the bytes are decoded
    // before looking for text.
    const QString rtf = daCp1252(bytesDi(stato.FileRtfTemporaneo + ".rtf"));
    EXPECT_TRUE(rtf.contains("NOTA DI CREDITO")) << rtf.left(200).toStdString();
    EXPECT_TRUE(rtf.contains("Progetto"));
    // The number and date come from the name Verdi_007_1003_NC: 007 is printed without its zeros,
    // and 1003 is day 10, month 03, completed with the year of the folder.
    EXPECT_TRUE(rtf.contains("{\\b\\f1 7}"));
    EXPECT_TRUE(rtf.contains(" /2024 del"));
    EXPECT_TRUE(rtf.contains("10/03/2024"));
    EXPECT_EQ(editor->opzioniStampe().nome(), QString("Verdi_007_1003_NC.Rtf"));
    EXPECT_EQ(editor->opzioniStampe().percorsoDefinitivo(),
              anno(2024) + "AttiDefinitivi/Verdi_007_1003_NC.Rtf");

    editor->aiuto();
    EXPECT_EQ(interazione.eventi().back().testo, EditorFattura::TESTO_AIUTO);
    EXPECT_TRUE(EditorFattura::TESTO_AIUTO.startsWith("Utilizzare le freccette"));
    EXPECT_TRUE(editor->apreCartellaAnno());
    // The folder is opened without the trailing slash that anno() returns, hence chopped(1).
    EXPECT_EQ(sistemaProva.aperti.back(), anno(2024).chopped(1));

    // A file that cannot be written: the message, and false.
    stato.DocumentoCorrente = anno(2024) + "cartella-mancante/Verdi_007_1003_NC";
    // The subfolder does not exist and salva is not expected to create it.
    EXPECT_FALSE(editor->salva());
    EXPECT_FALSE(interazione.ultimoMessaggio().isEmpty());
}

TEST(FrecciaDescrizione, SuEGiuPerLeRigheMostrate) {
    // "uno due tre" wrapped after "uno due ", then a second paragraph.
    const QString testo = "uno due tre\r\nquattro";
    const QStringList righe{"uno due ", "tre", "\r\nquattro"};
    struct Caso {
        bool su;
        int cursore;
        EsitoFreccia esito;
        int riga;
    };
    // An arrow leaves the row in two steps: from the first line, up goes to the start of the text,
    // and only from position 0 to the row above; down does the same with the last line and
    // position 20, the end. On other lines the key stays within the text.
    const Caso casi[] = {
        {true, 3, EsitoFreccia::AllInizio, 0}, {true, 0, EsitoFreccia::RigaSopra, 0},
        {true, 9, EsitoFreccia::NelTesto, 1},  {true, 8, EsitoFreccia::NelTesto, 1},
        {false, 9, EsitoFreccia::NelTesto, 1}, {false, 11, EsitoFreccia::NelTesto, 1},
        {false, 13, EsitoFreccia::AllaFine, 2}, {false, 20, EsitoFreccia::RigaSotto, 2},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(rigaDelCursore(righe, testo, c.cursore), c.riga) << c.cursore;
        EXPECT_EQ(frecciaDescrizione(c.su, righe, testo, c.cursore), c.esito)
            << c.su << " " << c.cursore;
    }
    // An empty description: both arrows leave the row at once.
    EXPECT_EQ(frecciaDescrizione(true, {""}, "", 0), EsitoFreccia::RigaSopra);
    EXPECT_EQ(frecciaDescrizione(false, {""}, "", 0), EsitoFreccia::RigaSotto);
    // Trailing blanks of a paragraph are not in its line: positions still fit.
    const QString conSpazi = "ab  \r\ncd";
    EXPECT_EQ(rigaDelCursore({"ab", "\r\ncd"}, conSpazi, 4), 0);
    EXPECT_EQ(rigaDelCursore({"ab", "\r\ncd"}, conSpazi, 6), 1);
}
