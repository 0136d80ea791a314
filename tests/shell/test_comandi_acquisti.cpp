#include "registry/registro_campi.h"
#include "shell/filedocumento.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The user Rossi with the years 2024 and 2025, one purchase in each year's
// register (the 2024 one with a depreciable row), today 01/06/2025.
class ComandiAcquisti : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva{QDate(2025, 6, 1)};
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    StatoShell stato;
    ComandiPrincipali comandi{stato};

    QString utente() const { return sistemaProva.cartellaProgramma() + "/Id_Rossi/"; }
    static QByteArray record(const QString& protocollo, const QString& data, const QString& numero,
                             bool bene) {
        QStringList rigo{"", "Bene", "1.000,00", bene ? "20" : "", "", "200,00", "22", "220,00",
                         "420,00", "1.220,00"};
        const QString campo = scriveCampoFornitore("", {rigo});
        return (QStringList{protocollo, dataBreve(data), dataBreve(data), numero, dataBreve(data),
                            campo, "200,00", "220,00", "420,00", "1.220,00", chiaveData(data)}
                    .join('\t'))
            .toLatin1();
    }
    void SetUp() override {
        QDir().mkpath(utente() + "2024");
        QDir().mkpath(utente() + "2025");
        scriveBytes(utente() + "2024/RegistroAcquisti.txt",
                    "\r\n" + record("1", "10/05/2024", "A1", true) + "\r\n");
        scriveBytes(utente() + "2025/RegistroAcquisti.txt",
                    "\r\n" + record("1", "03/02/2025", "B1", false) + "\r\n");
        scriveBytes(utente() + "BeniAmmortizzabili.txt",
                    "1\tA1\t10/05/2024\t1.000,00\t\t1.000,00\t20\t\t\t\t\t20240510\r\n");
        stato.avvio();
    }
    QString numeroCorrente() const {
        return comandi.registro.documenti.value(comandi.registro.rigaCorrente).value(RegNumero);
    }
};

// The register follows the year list: loaded at start with the newest year
// (its depreciation computed), again at every change of year.
TEST_F(ComandiAcquisti, IlRegistroSegueLAnno) {
    EXPECT_EQ(comandi.registro.anno, 2025);
    ASSERT_EQ(comandi.registro.numeroDocumenti(), 1);
    EXPECT_EQ(numeroCorrente(), QString("B1"));
    EXPECT_DOUBLE_EQ(comandi.registro.totali.esercizio, 200);
    comandi.selezioneAnno(0);
    EXPECT_EQ(comandi.registro.anno, 2024);
    EXPECT_EQ(numeroCorrente(), QString("A1"));
    EXPECT_DOUBLE_EQ(comandi.registro.totali.esercizio, 0); // the purchase document's year
    EXPECT_FALSE(comandi.selezionaAnnoDelCalendario(2023));
    EXPECT_TRUE(comandi.selezionaAnnoDelCalendario(2025));
    EXPECT_EQ(comandi.registro.anno, 2025);
    EXPECT_EQ(stato.annoSelezionato, 1);
}

// At the program's start the newest year may wait until the window has
// appeared: nothing of it is read until completaLetturaAnno(), which reads
// the documents and the register once; a year chosen meanwhile is read at
// once.
class ComandiLetturaDifferita : public ComandiAcquisti {
protected:
    void SetUp() override {
        Documento documento;
        documento.stringaCliente = "\x01Verdi\x01";
        QDir().mkpath(utente() + "2025");
        scriveBytes(utente() + "2025/Verdi_001_1003", bytesDocumento(documento));
        comandi.letturaAnnoDifferita = true;
        ComandiAcquisti::SetUp();
        comandi.letturaAnnoDifferita = false;
    }
};

TEST_F(ComandiLetturaDifferita, LAnnoSiLeggeUnaVoltaQuandoServe) {
    ASSERT_TRUE(comandi.letturaAnnoInAttesa());
    EXPECT_EQ(comandi.lista.anno, 2025);
    EXPECT_EQ(comandi.lista.griglie[0].documenti(), 0);
    EXPECT_EQ(comandi.registro.numeroDocumenti(), 0);
    comandi.completaLetturaAnno();
    EXPECT_FALSE(comandi.letturaAnnoInAttesa());
    EXPECT_EQ(comandi.lista.griglie[0].documenti(), 1);
    EXPECT_EQ(comandi.registro.anno, 2025);
    ASSERT_EQ(comandi.registro.numeroDocumenti(), 1);
    EXPECT_EQ(numeroCorrente(), QString("B1"));
    // Read once: a second call changes nothing.
    comandi.registro.rigaCorrente = -1;
    comandi.completaLetturaAnno();
    EXPECT_EQ(comandi.registro.rigaCorrente, -1);
}

TEST_F(ComandiLetturaDifferita, UnAltroAnnoSceltoPrimaSiLeggeSubito) {
    ASSERT_TRUE(comandi.letturaAnnoInAttesa());
    comandi.selezioneAnno(0);
    EXPECT_FALSE(comandi.letturaAnnoInAttesa());
    EXPECT_EQ(comandi.registro.anno, 2024);
    EXPECT_EQ(numeroCorrente(), QString("A1"));
    EXPECT_EQ(comandi.lista.griglie[0].documenti(), 0);
    comandi.selezioneAnno(1);
    EXPECT_EQ(comandi.lista.griglie[0].documenti(), 1);
}

// "Registro Acquisti" shows the register and then switches its views, the
// command naming the other one; "CHIUDE" in the assets view goes back to
// the records; any other window leaves the assets view, saving the assets.
TEST_F(ComandiAcquisti, VisteDelRegistroEComandi) {
    comandi.wlFile_Click(6);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Registro);
    EXPECT_EQ(comandi.didascaliaFile6(), QString("Registro Beni Ammortizzabili"));
    EXPECT_FALSE(comandi.file6Grassetto());
    comandi.wlFile_Click(6);
    EXPECT_EQ(comandi.registro.vista, RegistroAcquisti::Vista::Beni);
    EXPECT_EQ(comandi.didascaliaFile6(), QString("Registro Acquisti"));
    comandi.wlFile_Click(4);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Registro);
    EXPECT_EQ(comandi.registro.vista, RegistroAcquisti::Vista::Registro);
    comandi.wlFile_Click(4);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Nessuna);
    EXPECT_EQ(comandi.didascaliaFile6(), QString("Registro Acquisti"));
    EXPECT_TRUE(comandi.file6Grassetto());

    // Left from the assets view to the income tax window: the assets (the
    // depreciation of 2025 computed into them) reach the file.
    comandi.wlFile_Click(6);
    comandi.wlFile_Click(6);
    comandi.wlFile_Click(8);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Quadro);
    EXPECT_EQ(comandi.registro.vista, RegistroAcquisti::Vista::Registro);
    EXPECT_TRUE(bytesDi(utente() + "BeniAmmortizzabili.txt").contains("\t200,00\t600,00\t"));

    // With no purchase at all the assets view is refused.
    comandi.wlFile_Click(4);
    comandi.registro.beni.righe.clear();
    comandi.wlFile_Click(6);
    comandi.wlFile_Click(6);
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("La lista dei Beni Ammortizzabili è vuota"));
    EXPECT_EQ(comandi.registro.vista, RegistroAcquisti::Vista::Registro);
}

// The income tax window's values are saved when another window replaces
// it, when "CHIUDE" closes it and when the year changes (for the year left,
// before the new register is loaded); then its sums are recomputed.
TEST_F(ComandiAcquisti, GliAccontiSiSalvanoPrimaDiCambiare) {
    QStringList chiamate;
    comandi.salvaAnticipi = [&] { chiamate << "salva " + QString::number(comandi.registro.anno); };
    comandi.ricalcolaQuadro = [&] { chiamate << "ricalcola " + QString::number(comandi.registro.anno); };
    comandi.wlFile_Click(8);
    EXPECT_TRUE(chiamate.isEmpty());
    comandi.selezioneAnno(0);
    EXPECT_EQ(chiamate, (QStringList{"salva 2025", "ricalcola 2024"}));
    comandi.wlFile_Click(6);
    comandi.wlFile_Click(8);
    comandi.wlFile_Click(4);
    EXPECT_EQ(chiamate.mid(2), (QStringList{"salva 2024", "salva 2024"}));
    comandi.selezioneAnno(1); // no income tax window shown: nothing
    EXPECT_EQ(chiamate.size(), 4);
}

} // namespace
