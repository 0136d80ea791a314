/*
 * Tests a purchase document from its creation in a register to the bytes it leaves on disk. A test
 * adds an empty row to the shared register, hands its index to ImpostaDocumento, edits dates and
 * cells, then saves or cancels. Saving checks the dates, sorts the register, renumbers the
 * protocols and updates the depreciable assets, so the expectations cover the document, the
 * register and the asset list together. Answers to questions and date pickers are queued on
 * interazione before the call that consumes them. Several tests reload the files into a second
 * register to show that memory and disk agree.
 */
#include "registry/ambiente_acquisti.h"

namespace {

using Data = DocumentoAcquisto::QualeData;
using AcquistoDocumento = AmbienteAcquisti;

// With an empty register of the current year, a new document gets protocol 1, today's date as
// registration date, null issue and payment dates, and one row ready for typing.
TEST_F(AcquistoDocumento, PrimoDocumentoDellAnno) {
    DocumentoAcquisto d(registro);
    // The empty row is added first because ImpostaDocumento works on an existing index. The false
    // argument marks the document as new, while true opens a stored record.
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    EXPECT_EQ(d.titolo(),
              QString(" A N N O  2024  - Procedura per la Registrazione di Acquisti e/o "
                      "Spese documentate."));
    EXPECT_EQ(d.protocollo, QString("1"));
    EXPECT_EQ(d.dataRegistrazione, QString("15/03/2024"));
    EXPECT_EQ(d.dataEmissione, DATA_NULLA);
    EXPECT_EQ(d.dataPagamento, DATA_NULLA);
    EXPECT_EQ(d.righi.size(), 1);
    EXPECT_TRUE(d.nuovo);
    EXPECT_TRUE(d.modificato); // a new document starts unsaved
    EXPECT_FALSE(d.speseDocumentate);
}

// The first document of a register of another year is dated in that year:
// 31/12 of the register's year, not today (a 2023 document registered on
// today's date of 2024 would leave the register's year and depreciate its
// assets from 2024). The following documents take the date above them.
TEST_F(AcquistoDocumento, PrimoDocumentoDiUnAltroAnno) {
    registro.CaricaLista(utente, 2023);
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    EXPECT_EQ(d.dataRegistrazione, QString("31/12/2023"));
    // The payment date must not follow the registration date, or the save below would be refused.
    // 20/12/2023 comes before the automatic 31/12/2023.
    d.cambiaData(Data::Pagamento, "20/12/2023");
    d.cambiaCella(0, AcqDescrizione, "Computer");
    d.cambiaCella(0, AcqImponibile, "1000");
    d.cambiaCella(0, AcqAmmortamento, "20");
    ASSERT_TRUE(d.chiudeSalvando());
    ASSERT_EQ(registro.numeroDocumenti(), 1);
    // The sort key is the registration date written as year, month and day, so comparing keys as
    // text gives date order: 31/12/2023 becomes 20231231.
    EXPECT_EQ(registro.documenti[0][RegChiave], QString("20231231"));
    ASSERT_EQ(registro.beni.righe.size(), 1);
    EXPECT_EQ(registro.beni.righe[0][BeneDataRegistrazione], QString("31/12/2023"));
    // Its asset's first quota is the document's; 2024 is its second year.
    registro.CaricaLista(utente, 2024);
    // The 2024 register holds no documents, so this amount comes from the asset alone: 1.000,00 at
    // 20 % gives a yearly quota of 200,00.
    EXPECT_EQ(testiTotali(registro.totali)[0].second, QString("200,00"));

    // The document is built while 2024 is loaded and the register then goes back to 2023. The
    // expected date shows that the year is read in ImpostaDocumento, not fixed by the constructor.
    DocumentoAcquisto secondo(registro);
    registro.CaricaLista(utente, 2023);
    secondo.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    EXPECT_EQ(secondo.dataRegistrazione, QString("31/12/2023"));

    // The picker for it stays locked to the register's year.
    interazione.sceglieData("02/01/2023");
    EXPECT_TRUE(secondo.scegliData(Data::Registrazione));
    EXPECT_EQ(interazione.eventi().back().annoBloccato, 2023);

    // A later year's register (today 15/03/2024) is dated in its own year too.
    registro.CaricaLista(utente, 2025);
    DocumentoAcquisto futuro(registro);
    futuro.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    EXPECT_EQ(futuro.dataRegistrazione, QString("31/12/2025"));
}

// Fixes the exact layout of both files, separators and padding included, then reads it back. A
// change in one separator, in the encoding or in the amount format breaks this test even if the
// program can still read its own output.
TEST_F(AcquistoDocumento, IlRecordSalvatoEByteCompatibile) {
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    // The supplier is one string: six address parts joined by CODICE160, then CODICE3, the VAT
    // number, CODICE1, the tax code and a closing CODICE1. The record shows the first part twice,
    // once as readable text and once in this raw form.
    d.cambiaFornitore(
        QStringList{"Rossi Mario", "Srl", "Roma", "RM", "00100", QString::fromUtf8("Via Città 1")}
            .join(CODICE160) +
        CODICE3 + "01234567890" + CODICE1 + "RSSMRA80A01H501U" + CODICE1);
    d.cambiaNumero("F/12");
    d.cambiaData(Data::Emissione, "01/03/2024");
    d.cambiaData(Data::Pagamento, "10/03/2024");
    d.cambiaCella(0, AcqDescrizione, "Computer");
    d.cambiaCella(0, AcqImponibile, "1000");
    d.cambiaCella(0, AcqAmmortamento, "20");
    d.cambiaCella(0, AcqAliquotaIva, "22");
    // The deductible total is the first depreciation quota plus the VAT: 1.000,00 x 20 % = 200,00
    // and 1.000,00 x 22 % = 220,00, together 420,00. The document total is instead 1.000,00 +
    // 220,00 = 1.220,00.
    EXPECT_EQ(d.totali[AcqTotaleDeducibile], QString("420,00"));
    ASSERT_TRUE(d.Salva());
    EXPECT_FALSE(d.modificato);
    EXPECT_FALSE(d.nuovo);

    // The file opens with an empty line, and each accented letter takes a single byte (à is E0).
    // Dates in the record have two-digit years, while the closing sort key has four. The hundred
    // spaces separate the readable supplier text from the raw data behind it, and the four totals
    // follow the rows.
    const QByteArray atteso = QByteArray("\r\n1\t15/03/24\t10/03/24\tF/12\t01/03/24\t"
                                         "Rossi Mario, Srl, Roma (RM), Via Citt\xe0 1") +
                              QByteArray(100, ' ') +
                              QByteArray("Rossi Mario\xa0Srl\xa0Roma\xa0RM\xa0"
                                         "00100\xa0Via Citt\xe0 1\x03"
                                         "01234567890\x01RSSMRA80A01H501U\x01"
                                         "|\xa0\x02"
                                         "Computer\x02"
                                         "1.000,00\x02"
                                         "20\x04\x02\x02"
                                         "200,00\x02"
                                         "22\x02"
                                         "220,00\x02"
                                         "420,00\x02"
                                         "1.220,00"
                                         "\t200,00\t220,00\t420,00\t1.220,00\t20240315\r\n");
    EXPECT_EQ(bytesDi(fileRegistro()), atteso);
    // The asset line starts with protocol, number and registration date, the three values that tie
    // it to its document. The blank field between the two amounts is the deductible share, so the
    // base equals the full 1.000,00.
    EXPECT_EQ(bytesDi(fileBeni()),
              QByteArray("1\tF/12\t15/03/2024\t1.000,00\t\t1.000,00\t20\t\t\t\t\t20240315\r\n"));

    // Loaded back, the document is the same.
    RegistroAcquisti altro;
    // A second register reads the files from disk, so the comparisons below cannot pass merely
    // because the first one still holds the data in memory.
    altro.CaricaLista(utente, 2024);
    ASSERT_EQ(altro.numeroDocumenti(), 1);
    DocumentoAcquisto riletto(altro);
    riletto.ImpostaDocumento(true, 0);
    EXPECT_EQ(riletto.fornitore, d.fornitore);
    EXPECT_EQ(riletto.datiFornitore().codiceFiscale, QString("RSSMRA80A01H501U"));
    EXPECT_EQ(riletto.righi, d.righi);
    EXPECT_EQ(riletto.totali, d.totali);
    EXPECT_EQ(riletto.dataEmissione, QString("01/03/2024"));
    EXPECT_EQ(riletto.dataPagamento, QString("10/03/2024"));
    EXPECT_EQ(riletto.dataRegistrazione, QString("15/03/2024"));
    EXPECT_TRUE(riletto.conBeni);
    // The key of the assets is rebuilt from the stored record, with the date back in its
    // four-digit form, so that it matches the first three fields of the asset line.
    EXPECT_EQ(riletto.chiaveBeni, (ChiaveDocumento{"1", "F/12", "15/03/2024"}));
    EXPECT_FALSE(riletto.modificato);
    EXPECT_EQ(riletto.rigoCorrente, 0);
    EXPECT_EQ(riletto.colonnaCorrente, int(AcqDescrizione));
}

// A second save of the same open document must replace its asset, not append another one. The
// amount goes from 500 to 600, and a single asset of 600,00 has to remain.
TEST_F(AcquistoDocumento, SalvareDueVolteNonDuplicaIBeni) {
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    compila(d, "10/03/2024", "10/03/2024", "7", "500", "25");
    ASSERT_TRUE(d.Salva());
    d.cambiaCella(0, AcqImponibile, "600");
    ASSERT_TRUE(d.Salva());
    ASSERT_EQ(registro.beni.righe.size(), 1);
    EXPECT_EQ(registro.beni.righe[0][BeneImporto], QString("600,00"));
    EXPECT_EQ(registro.numeroDocumenti(), 1);
}

TEST_F(AcquistoDocumento, UnaScritturaFallitaNonPerdeNulla) {
    registro.CaricaLista(utente, 2025); // its folder is missing: the file cannot be written
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    compila(d, "10/01/2025", "10/01/2025", "A", "100", "20");
    // A failed write is reported to the user and returned as false, and the document stays
    // modified, so the same object can be saved again later.
    EXPECT_FALSE(d.Salva());
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith("Impossibile scrivere il file"));
    EXPECT_TRUE(d.modificato); // still to be saved
    // Closing with a save is refused as long as the save fails; otherwise the typed data would be
    // lost with the window.
    EXPECT_FALSE(d.chiudeSalvando());

    // Once the folder exists, the same document is saved without retyping. The two failed attempts
    // must leave no trace: one record and one asset, not three.
    QDir().mkpath(utente + "/2025");
    EXPECT_TRUE(d.chiudeSalvando());
    EXPECT_EQ(registro.numeroDocumenti(), 1);
    EXPECT_EQ(beni(), QStringList{"1 A"});
    // Two line ends are expected: the empty line that opens the file and the single record.
    EXPECT_EQ(bytesDi(fileRegistro(2025)).count("\r\n"), 2);
}

// Inserts a document dated between existing ones and follows the shift through protocols, assets
// and files. Assets refer to documents by protocol, so they must be renumbered in the same save or
// they would point to the wrong purchase.
TEST_F(AcquistoDocumento, UnDocumentoAnterioreRinumeraIProtocolliEIBeni) {
    registra("10/01/2024", "10/01/2024", "A", "100", "20");
    registra("10/02/2024", "10/02/2024", "B", "200", "20");
    // C has no depreciation rate and therefore no asset. This leaves a gap in the asset list and
    // shows that assets follow their document's protocol, not their own position.
    registra("10/03/2024", "10/03/2024", "C", "300");
    registra("11/03/2024", "11/03/2024", "D", "400", "50");
    EXPECT_EQ(protocolli(), (QStringList{"1", "2", "3", "4"}));

    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    // The protocol is provisional: the row sits at the end for now, so it gets 5. Saving
    // recomputes it from the date order.
    EXPECT_EQ(d.protocollo, QString("5"));
    EXPECT_EQ(d.dataRegistrazione, QString("11/03/2024")); // the record above
    compila(d, "05/02/2024", "05/02/2024", "N", "50", "10");
    // 05/02/2024 falls between A (10/01) and B (10/02), so the document moves from row 4 to row 1
    // and takes protocol 2. B, C and D go from 2, 3 and 4 to 3, 4 and 5, and the open document
    // follows its record to the new row.
    ASSERT_TRUE(d.Salva());
    EXPECT_EQ(d.riga, 1);
    EXPECT_EQ(d.protocollo, QString("2"));
    EXPECT_EQ(numeri(), (QStringList{"A", "N", "B", "C", "D"}));
    EXPECT_EQ(protocolli(), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(beni(), (QStringList{"1 A", "2 N", "3 B", "5 D"}));
    ogniBeneTrovaIlSuoDocumento();

    // The files say the same.
    RegistroAcquisti riletto;
    // The reload confirms that both files were rewritten after the renumbering. The fourth asset
    // is D, which must carry protocol 5 on disk too.
    riletto.CaricaLista(utente, 2024);
    EXPECT_EQ(riletto.documenti, registro.documenti);
    EXPECT_EQ(riletto.beni.righe.size(), 4);
    EXPECT_EQ(riletto.beni.righe[3][BeneProtocollo], QString("5"));
}

TEST_F(AcquistoDocumento, SpeseDocumentateESoloRigheVuote) {
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    d.cambiaFornitore(fornitore("Bar"));
    d.impostaTipo(true);
    // The number typed for documented expenses is not kept: the record stores a fixed text in its
    // place, and reading it back gives an empty number.
    d.cambiaNumero("ignorato");
    d.aggiungeRigo();
    d.cambiaCella(1, AcqCodice, "X"); // a one-character code alone is not stored
    ASSERT_TRUE(d.Salva());
    const QStringList& record = registro.documenti[0];
    EXPECT_EQ(record[RegNumero], QString("spese docum."));
    EXPECT_FALSE(record[RegFornitore].contains(QStringLiteral("|") + CODICE160));
    // A document without amounts stores an empty total, not a zero amount.
    EXPECT_EQ(record[RegImponibile], QString());

    DocumentoAcquisto riletto(registro);
    riletto.ImpostaDocumento(true, 0);
    EXPECT_TRUE(riletto.speseDocumentate);
    EXPECT_EQ(riletto.numero, QString());
    EXPECT_EQ(riletto.fornitore, fornitore("Bar"));
    ASSERT_EQ(riletto.righi.size(), 1); // one empty row to type in
    EXPECT_TRUE(rigoSenzaDati(riletto.righi[0]));
}

// A row with a one-character code and no description is still a purchase
// when it has an amount or a depreciation rate: it is stored with its asset,
// and the record adds up exactly the rows it holds.
TEST_F(AcquistoDocumento, UnCodiceDiUnCarattereConImportiVieneSalvato) {
    // Three rows check which ones count as data: A has an amount, a rate and VAT, B has only an
    // amount, and C has just its code.
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    d.cambiaFornitore(fornitore("Bar"));
    d.cambiaCella(0, AcqCodice, "A");
    d.cambiaCella(0, AcqImponibile, "1000");
    d.cambiaCella(0, AcqAmmortamento, "20");
    d.cambiaCella(0, AcqAliquotaIva, "22");
    d.aggiungeRigo();
    d.cambiaCella(1, AcqCodice, "B");
    d.cambiaCella(1, AcqImponibile, "100");
    d.aggiungeRigo();
    d.cambiaCella(2, AcqCodice, "C"); // a code alone is still left out
    ASSERT_TRUE(d.Salva());

    const QStringList& record = registro.documenti[0];
    // Row A contributes its quota of 200,00 (1.000,00 x 20 %) and row B its whole 100,00, giving
    // 300,00. VAT comes from A alone, 220,00, so the deductible total is 520,00. The document
    // total is 1.220,00 + 100,00 = 1.320,00.
    EXPECT_EQ(record[RegImponibile], QString("300,00"));
    EXPECT_EQ(record[RegIva], QString("220,00"));
    EXPECT_EQ(record[RegTotaleDeducibile], QString("520,00"));
    EXPECT_EQ(record[RegTotaleDocumento], QString("1.320,00"));
    // Only the row with a depreciation rate produces an asset, and the asset carries the full
    // 1.000,00, not the quota deducted in the document.
    ASSERT_EQ(registro.beni.righe.size(), 1);
    EXPECT_EQ(registro.beni.righe[0][BeneImporto], QString("1.000,00"));

    RegistroAcquisti altro;
    altro.CaricaLista(utente, 2024);
    DocumentoAcquisto riletto(altro);
    riletto.ImpostaDocumento(true, 0);
    ASSERT_EQ(riletto.righi.size(), 2);
    EXPECT_EQ(riletto.righi[0][AcqCodice], QString("A"));
    EXPECT_EQ(riletto.righi[1][AcqCodice], QString("B"));
    EXPECT_EQ(riletto.totali, d.totali);
}

TEST_F(AcquistoDocumento, ControlloDelleDate) {
    // The accepted order is issue, payment, registration, and equal dates are allowed elsewhere in
    // these tests. A null date takes no part in the comparisons. The case issued on 31/12/2023
    // shows that only the registration date has to belong to the register's year.
    const struct {
        const char* emissione;
        const char* registrazione;
        const char* pagamento;
        const char* frase; // nullptr: accepted
    } casi[] = {
        {"16/03/2024", "15/03/2024", "--/--/----",
         "La data di Emissione è posteriore a quella di Registrazione."},
        {"01/03/2024", "15/03/2024", "16/03/2024",
         "La data di Pagamento è posteriore a quella di Registrazione."},
        {"10/03/2024", "15/03/2024", "05/03/2024",
         "La data del Emissione è posteriore a quella di Pagamento."},
        {"31/12/2023", "15/03/2024", "01/01/2024", nullptr},
        {"01/03/2024", "15/03/2024", "--/--/----", nullptr}, // not yet paid
        {"01/03/2024", "--/--/----", "02/03/2024", nullptr}, // not yet registered
    };
    for (const auto& caso : casi) {
        // Clears the messages of the previous case; without this, an accepted case would still
        // find an old error in the list.
        interazione.azzera();
        DocumentoAcquisto d(registro);
        d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
        d.cambiaData(Data::Emissione, caso.emissione);
        d.cambiaData(Data::Registrazione, caso.registrazione);
        d.cambiaData(Data::Pagamento, caso.pagamento);
        d.cambiaCella(0, AcqDescrizione, "x");
        // The copy is taken after the empty row was added, so a refused save must leave that row
        // empty and in place.
        const auto prima = registro.documenti;
        const bool salvato = d.Salva();
        EXPECT_EQ(salvato, caso.frase == nullptr) << caso.emissione << " " << caso.pagamento;
        if (caso.frase) {
            EXPECT_EQ(interazione.ultimoMessaggio(),
                      QStringLiteral("Attenzione, date non corrette !!\n") +
                          QString::fromUtf8(caso.frase));
            EXPECT_EQ(registro.documenti, prima); // nothing changed
            EXPECT_TRUE(d.modificato);
            // Cancelling a refused new document removes its empty row. Without this step the rows
            // of the three refused cases would pile up and spoil the final count.
            interazione.risponde(Risposta::Si);
            EXPECT_TRUE(d.annulla());
        } else {
            EXPECT_TRUE(interazione.messaggi().isEmpty());
        }
    }
    // The unregistered document has no protocol and sorts last.
    ASSERT_EQ(registro.numeroDocumenti(), 3);
    EXPECT_EQ(registro.documenti[2][RegProtocollo], QString());
    EXPECT_EQ(registro.documenti[2][RegChiave], QString("30001231"));
    EXPECT_EQ(registro.documenti[2][RegDataRegistrazione], DATA_NULLA);
}

TEST_F(AcquistoDocumento, RigheComandiEStatoDiModifica) {
    registra("01/02/2024", "01/02/2024", "A", "100");
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(true, 0);
    EXPECT_FALSE(d.modificato);
    // The row has not been touched, so the flag set here can only come from the change of kind.
    // The kind is then put back to let the row tests go on with an ordinary document.
    d.impostaTipo(true); // a change of kind alone is a change to save
    EXPECT_TRUE(d.modificato);
    d.impostaTipo(false);

    d.aggiungeRigo();
    EXPECT_EQ(d.rigoCorrente, 1);
    d.cambiaCella(1, AcqDescrizione, "Secondo");
    d.cambiaCella(1, AcqImponibile, "50");
    // Totals follow each edit at once, without a save: 100 from the stored row plus 50 from the
    // new one gives 150,00.
    EXPECT_EQ(d.totali[AcqImponibile], QString("150,00"));
    d.cambiaCella(1, AcqTotaleDocumento, "999"); // computed columns are not typed
    EXPECT_EQ(d.righi[1][AcqTotaleDocumento], QString("50,00"));
    // The selection moves with the row: row 1 goes up to 0 and rigoCorrente follows. A further
    // move up from row 0 is refused.
    ASSERT_TRUE(d.spostaRigo(1, -1));
    EXPECT_EQ(d.righi[0][AcqDescrizione], QString("Secondo"));
    EXPECT_EQ(d.rigoCorrente, 0);
    EXPECT_FALSE(d.spostaRigo(0, -1));

    // A row with data is deleted only after a yes. The refusal must leave both rows in place.
    interazione.risponde(Risposta::No);
    EXPECT_FALSE(d.eliminaRigo(0));
    EXPECT_EQ(d.righi.size(), 2);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Sicuro di volere eliminare il rigo selezionato ??"));
    // One answer is queued for each of the two deletions, since both rows hold data. The list
    // never becomes empty, so there is still a row to type in.
    interazione.risponde(Risposta::Si).risponde(Risposta::Si);
    EXPECT_TRUE(d.eliminaRigo(0));
    EXPECT_TRUE(d.eliminaRigo(0));
    ASSERT_EQ(d.righi.size(), 1); // the only row gone: an empty one in its place
    EXPECT_TRUE(rigoSenzaDati(d.righi[0]));
    EXPECT_EQ(d.totali[AcqImponibile], QString());
    EXPECT_TRUE(d.eliminaRigo(0)); // an empty row goes without a question

    d.mostraHelp();
    ASSERT_FALSE(interazione.eventi().empty());
    EXPECT_TRUE(interazione.eventi().back().testo.startsWith(
        "Il documento deve contenere quanto necessario per calcolare gli importi deducibili e "
        "l'I.V.A..\r\nScriverlo"));
}

TEST_F(AcquistoDocumento, DateScelteEUguali) {
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    // Three picker results are queued and used in order: a date, an empty string that stands for
    // cancelling, and a slash that stands for choosing no date. A cancelled picker returns false
    // and leaves the date as it was, while the null date is a real choice and returns true.
    interazione.sceglieData("04/03/2024").sceglieData("").sceglieData("/");
    EXPECT_TRUE(d.scegliData(Data::Emissione));
    EXPECT_EQ(d.dataEmissione, QString("04/03/2024"));
    EXPECT_FALSE(d.scegliData(Data::Pagamento)); // cancelled
    EXPECT_EQ(d.dataPagamento, DATA_NULLA);
    // The two shortcuts work as a chain: the issue date is copied to the payment date, and the
    // payment date to the registration date.
    d.pagamentoComeEmissione();
    EXPECT_EQ(d.dataPagamento, QString("04/03/2024"));
    d.registrazioneComePagamento();
    EXPECT_EQ(d.dataRegistrazione, QString("04/03/2024"));
    EXPECT_TRUE(d.scegliData(Data::Emissione)); // "Data Nulla"
    EXPECT_EQ(d.dataEmissione, DATA_NULLA);

    // The registration date is locked to the register's year even when the
    // picker opens on an empty date (today, in another year).
    d.cambiaData(Data::Registrazione, DATA_NULLA);
    // Today is moved to 2026 so that the lock on 2024 can come only from the register and not from
    // the current date.
    sistema.impostaOggi(QDate(2026, 1, 10));
    interazione.sceglieData("20/05/2024");
    EXPECT_TRUE(d.scegliData(Data::Registrazione));
    EXPECT_EQ(interazione.eventi().back().annoBloccato, 2024);
    EXPECT_EQ(interazione.eventi()[0].annoBloccato, 0); // the issue date is free
    EXPECT_EQ(d.dataRegistrazione, QString("20/05/2024"));
}

// Walks through the three ways of leaving a document with unsaved changes (cancel, discard, save)
// and checks what each leaves in the register and which row becomes current.
TEST_F(AcquistoDocumento, NavigazioneENuovoDocumento) {
    registra("01/02/2024", "01/02/2024", "A", "100");
    registra("02/02/2024", "02/02/2024", "B", "200");
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(true, 0);
    EXPECT_FALSE(d.puoTornare());
    EXPECT_TRUE(d.puoAvanzare());
    ASSERT_TRUE(d.naviga(DocumentoAcquisto::Verso::Successivo));
    EXPECT_EQ(d.numero, QString("B"));
    EXPECT_FALSE(d.puoAvanzare());

    // A new document, left without saving: its empty record goes.
    ASSERT_TRUE(d.nuovoDocumento());
    EXPECT_EQ(registro.numeroDocumenti(), 3);
    // Answering cancel stops the move and the new document stays open. Answering no drops its
    // empty record, so the count returns to 2, and the move then lands on B, the record before it.
    interazione.risponde(Risposta::Annulla);
    EXPECT_FALSE(d.naviga(DocumentoAcquisto::Verso::Primo));
    EXPECT_TRUE(d.nuovo);
    interazione.risponde(Risposta::No);
    ASSERT_TRUE(d.naviga(DocumentoAcquisto::Verso::Precedente));
    EXPECT_EQ(registro.numeroDocumenti(), 2);
    EXPECT_EQ(d.numero, QString("B"));
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Il documento è stato modificato. Salvare le modifiche ??"));

    // Unsaved changes: no new document.
    d.cambiaNumero("B2");
    // Here no question is asked: a new document is simply refused while the open one has unsaved
    // changes.
    EXPECT_FALSE(d.nuovoDocumento());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Prima di passare ad un Nuovo Documento occorre Salvare le modifiche "
                      "apportate al Documento in elaborazione"));
    // Yes saves, then moves.
    interazione.risponde(Risposta::Si);
    ASSERT_TRUE(d.naviga(DocumentoAcquisto::Verso::Primo));
    EXPECT_EQ(d.numero, QString("A"));
    EXPECT_EQ(numeri(), (QStringList{"A", "B2"}));

    // "Annulla" asks before closing without saving; No keeps the window open.
    d.cambiaNumero("A2");
    // The first answer keeps the window open and the second closes it. The number A2 is never
    // written, as the unchanged list shows.
    interazione.risponde(Risposta::No).risponde(Risposta::Si);
    EXPECT_FALSE(d.annulla());
    EXPECT_TRUE(d.annulla());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Sicuro di voler chiudere questa procedura senza salvare le modifiche ??"));
    EXPECT_EQ(numeri(), (QStringList{"A", "B2"}));
    EXPECT_EQ(registro.rigaCorrente, 0);

    // A new document closed with "Annulla" leaves no empty record.
    DocumentoAcquisto n(registro);
    n.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    // A new document counts as modified from the start, so even an untouched one asks for
    // confirmation and needs this answer.
    interazione.risponde(Risposta::Si);
    EXPECT_TRUE(n.annulla());
    EXPECT_EQ(registro.numeroDocumenti(), 2);
    // With the empty record gone, the current row falls back to the last remaining one, index 1 of
    // 2.
    EXPECT_EQ(registro.rigaCorrente, 1);
    // Three line ends: the opening empty line and the two records, with nothing left by the
    // cancelled document.
    EXPECT_EQ(bytesDi(fileRegistro()).count('\n'), 3);
}

} // namespace
