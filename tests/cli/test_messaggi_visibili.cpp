#include "supporto/cli_di_prova.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

// What the tool prints of names it did not choose (arguments, file names,
// zip entries) never drives the terminal: control characters are shown as
// <n>, in every verb.
namespace {
class MessaggiVisibili : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    QString radice() const { return sistemaProva.radice(); }
    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }
    static void senzaControlli(const UscitaCli& u) {
        for (const QString& testo : {u.out, u.err})
            for (const QChar c : testo)
                EXPECT_FALSE(c != '\n' && c.category() == QChar::Other_Control)
                    << "carattere " << int(c.unicode()) << " in: " << testo.toStdString();
    }
};
} // namespace

TEST_F(MessaggiVisibili, LeCartelleCheNonCisonoSiMostranoSenzaControlli) {
    const QString cartella = radice() + "/Id_Ro\r\x1b[2Kssi";
    for (const QStringList& argomenti :
         {QStringList{"lista", cartella, "2024"}, QStringList{"dati-fiscali", cartella},
          QStringList{"utenti", cartella}, QStringList{"fattura-elettronica", cartella, "2024"},
          QStringList{"fattura-elettronica", cartella + "/2024/Verdi_001_0101"}}) {
        const UscitaCli u = esegue(argomenti);
        EXPECT_EQ(u.codice, 1) << argomenti.join(' ').toStdString();
        EXPECT_TRUE(u.err.contains("Id_Ro<13><27>[2Kssi")) << u.err.toStdString();
        senzaControlli(u);
    }
}

TEST_F(MessaggiVisibili, IlRipristinoMostraINomiDelloZipSenzaControlli) {
    const QString zip = radice() + "/ostile.zip";
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    ASSERT_NE(z, nullptr);
    // libzip takes no C0 control but CR, LF and TAB in a UTF-8 name; C1
    // controls (here CSI, which starts a terminal command) it takes.
    for (const char* nome : {"Id_Rossi/Default", "Id_Rossi/2024/Ve\r\xc2\x9b" "2Krdi"}) {
        zip_source_t* s = zip_source_buffer(z, "x", 1, 0);
        ASSERT_GE(zip_file_add(z, nome, s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
    const UscitaCli u = esegue({"ripristina", zip, radice() + "/Nuovo"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err, "La copia contiene un nome non ammesso: Id_Rossi/2024/Ve<13><155>2Krdi\n"
                     "Nulla è stato ripristinato.\n");
    senzaControlli(u);
    EXPECT_FALSE(QDir(radice() + "/Nuovo").exists());
}
