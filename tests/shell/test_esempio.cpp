#include "percorsi_test.h"

#include "platform/filesistema.h"
#include "registry/registro_acquisti.h"
#include "shell/esempio.h"
#include "shell/fixture_byte.h"
#include "shell/nomi.h"
#include "shell/statoshell.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "util/importi.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

// The example user ages into the current and the previous year: its folders
// are renamed and the dates inside its register, assets and final prints
// move with them.

TEST(DateEsempio, IlRegistroSpostaLeDateDeiDocumentiENonIlResto) {
    // Line 1 (the tax situation) and field 5 hold no date to move; a record
    // without registration date keeps its sort key; 29/02 of a leap year
    // lands on 28/02.
    const QByteArray registro = byteDi(
        "1.000,00/////////0/0\r\n"
        "1\t31/01/04\t29/02/04\t1021\t08/01/04\tInformatica, Pavia (PV)   x\t510,00\t429,00\t"
        "939,00\t2.379,00\t20040131\r\n"
        "\t--/--/----\t--/--/----\tspese docum.\t30/06/04\t10/06/2004\t55,70\t12,25\t67,95\t"
        "339,77\t30001231\r\n");
    EXPECT_EQ(spostaDateRegistro(registro, 2004, 22),
              byteDi("1.000,00/////////0/0\r\n"
                     "1\t31/01/26\t28/02/26\t1021\t08/01/26\tInformatica, Pavia (PV)   x\t510,00\t"
                     "429,00\t939,00\t2.379,00\t20260131\r\n"
                     "\t--/--/----\t--/--/----\tspese docum.\t30/06/26\t10/06/2004\t55,70\t12,25\t"
                     "67,95\t339,77\t30001231\r\n"));
}

TEST(DateEsempio, IBeniSpostanoRegistrazioneFineUsoEChiave) {
    const QByteArray beni =
        byteDi("1\t1021\t31/01/2002\t1.800,00\t\t1.800,00\t20\t\t\t360,00\t1.080,00\t20020131\r\n"
               "2\t77\t29/02/2000\t500,00\t50\t250,00\t25\t31/03/2003\tvenduto\t\t\t20000229\r\n");
    EXPECT_EQ(spostaDateBeni(beni, 23),
              byteDi("2\t77\t28/02/2023\t500,00\t50\t250,00\t25\t31/03/2026\tvenduto\t\t\t"
                     "20230228\r\n"
                     "1\t1021\t31/01/2025\t1.800,00\t\t1.800,00\t20\t\t\t360,00\t1.080,00\t"
                     "20250131\r\n"));
}

TEST(DateEsempio, LaStampaSpostaSoloLaDataDelDocumento) {
    // The year after the number and the bold date of the number line move;
    // a date inside a text (the privacy notice) does not.
    const QByteArray stampa = byteDi("{\\f1 /2003 del  }\r\n"
                                     "{\\b\\f1 15/01/2003}\r\n"
                                     "{\\par\\qj Informativa ai sensi della L.196 del 30/06/2003\\par}\r\n"
                                     "{\\b\\f1 12/12/2003} \r\n");
    EXPECT_EQ(spostaDateStampa(stampa, 23),
              byteDi("{\\f1 /2026 del  }\r\n"
                     "{\\b\\f1 15/01/2026}\r\n"
                     "{\\par\\qj Informativa ai sensi della L.196 del 30/06/2003\\par}\r\n"
                     "{\\b\\f1 12/12/2003} \r\n"));
}

class EsempioDistribuito : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva; // today: 16/12/2026
    InterazioneScriptata interazione;

    void SetUp() override {
        ASSERT_TRUE(copiaCartella(QStringLiteral(FATTURE_CARTELLA_PROGETTO "/data/Esempio"),
                                  programma() + "/Esempio"));
    }
    QString programma() const { return sistemaProva.cartellaProgramma(); }
    QString utente() const { return programma() + "/Id_Esempio/"; }

    // Documents of a year folder by kind: invoices, credit notes, pro-forma.
    std::map<TipoDocumento, int> documenti(const QString& anno) const {
        std::map<TipoDocumento, int> conteggio;
        for (const QString& nome : elencaFile(utente() + anno))
            if (const auto n = riconosceNomeDocumento(nome)) ++conteggio[n->tipo];
        return conteggio;
    }
};

TEST_F(EsempioDistribuito, CaricatoDiventaLAnnoCorrenteEIlPrecedenteConLeSueDate) {
    StatoShell stato;
    stato.avvio();
    stato.caricaEsempio();
    ASSERT_TRUE(interazione.eventi().empty());
    EXPECT_EQ(stato.anni, (QStringList{"2025", "2026"}));
    const std::map<TipoDocumento, int> attesi{{TipoDocumento::Fattura, 25},
                                              {TipoDocumento::NotaDiCredito, 3},
                                              {TipoDocumento::Proforma, 3}};
    EXPECT_EQ(documenti("2026"), attesi);
    EXPECT_EQ(documenti("2025"), attesi);

    // The purchases fall in their year, the asset bought in the first year
    // is in its second year of depreciation.
    RegistroAcquisti registro;
    registro.CaricaLista(stato.CartellaUtente, 2026);
    ASSERT_FALSE(registro.documenti.isEmpty());
    for (const QStringList& record : registro.documenti) {
        EXPECT_TRUE(record[RegChiave].startsWith("2026")) << record.join('|').toStdString();
        EXPECT_TRUE(record[RegDataRegistrazione].endsWith("/26"));
    }
    ASSERT_EQ(registro.beni.righe.size(), 1);
    EXPECT_EQ(registro.beni.righe[0][BeneDataRegistrazione], QString("31/01/2025"));
    EXPECT_EQ(Formatta(registro.totali.esercizio), QString("360,00"));
    EXPECT_EQ(registro.beni.righe[0][BeneResiduo], QString("1.080,00"));
    registro.CaricaLista(stato.CartellaUtente, 2025);
    for (const QStringList& record : registro.documenti)
        EXPECT_TRUE(record[RegChiave].startsWith("2025"));

    // The final prints carry their document's new date.
    const QByteArray stampa =
        bytesDi(utente() + "2026/AttiDefinitivi/Esemplare_001_1301.Rtf");
    EXPECT_TRUE(stampa.contains("{\\b\\f1 13/01/2026}"));
    EXPECT_FALSE(stampa.contains("13/01/2003"));

    // A later start finds the years already aged: nothing moves twice.
    const QByteArray beni = bytesDi(utente() + "BeniAmmortizzabili.txt");
    StatoShell riavviato;
    riavviato.avvio();
    EXPECT_EQ(riavviato.anni, (QStringList{"2025", "2026"}));
    EXPECT_EQ(bytesDi(utente() + "BeniAmmortizzabili.txt"), beni);
}

TEST_F(EsempioDistribuito, NellAnnoDelleSueDateNonCambiaNulla) {
    sistemaProva.impostaOggi(QDate(2003, 6, 1));
    const QByteArray registro = bytesDi(programma() + "/Esempio/2003/RegistroAcquisti.txt");
    StatoShell stato;
    stato.avvio();
    stato.caricaEsempio();
    EXPECT_EQ(stato.anni, (QStringList{"2002", "2003"}));
    EXPECT_EQ(bytesDi(utente() + "2003/RegistroAcquisti.txt"), registro);
}
