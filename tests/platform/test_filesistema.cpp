/*
 * Runs the file functions on real files under the test root: atomic and size-limited writing,
 * lookup that ignores letter case, folder operations and stored settings. The rule behind most of
 * the writing tests is that a write either replaces the whole content or leaves the old file alone
 * and returns an Esito with a message for the user. Some tests change the conditions around the
 * call, through folder permissions or a file-size limit, and put them back before looking at the
 * result.
 */
#include "platform/filesistema.h"
#include "platform/impostazioni.h"
#include "supporto/disco_pieno.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

class FileSistema : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    QString percorso(const QString& nome) const { return sistemaProva.radice() + "/" + nome; }
};

TEST_F(FileSistema, ScritturaAtomicaSostituisceIlFileSoloQuandoRiesce) {
    const QString file = percorso("dati/Default");
    scriveBytes(file, "vecchio\r\n");
    ASSERT_TRUE(scriveFileAtomico(file, "nuovo\r\n"));
    EXPECT_EQ(bytesDi(file), QByteArray("nuovo\r\n"));

    // A folder that cannot be written: the old file stays as it was.
    if (geteuid() == 0) GTEST_SKIP() << "root scrive anche nelle cartelle di sola lettura";
    QFile::setPermissions(percorso("dati"), QFile::ReadOwner | QFile::ExeOwner);
    const Esito esito = scriveFileAtomico(file, "perso\r\n");
    // Write permission comes back straight after the call, since without it nothing in the folder
    // could be created or removed any more.
    QFile::setPermissions(percorso("dati"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(esito);
    EXPECT_FALSE(esito.errore.isEmpty());
    EXPECT_EQ(bytesDi(file), QByteArray("nuovo\r\n"));
}

TEST_F(FileSistema, ScritturaAtomicaSuDiscoPienoLasciaIlVecchioFile) {
    // A file-size limit makes every write past 16 bytes fail, as a full disk would.
    const QString file = percorso("pieno/Default");
    scriveBytes(file, "intatto");
    Esito esito;
    {
        // The inner scope keeps the limit to this one write: 4096 bytes against 16 allowed. It
        // ends before the checks, which may need to write output of their own.
        DiscoPieno pieno(16);
        ASSERT_TRUE(pieno.attivo);
        esito = scriveFileAtomico(file, QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.errore, "Impossibile scrivere il file «" + file +
                                "»: file troppo grande per il sistema");
    EXPECT_EQ(bytesDi(file), QByteArray("intatto"));
    // The partly written temporary file has to be gone as well.
    EXPECT_EQ(elencaFile(percorso("pieno")), QStringList{"Default"}); // no leftover
}

TEST_F(FileSistema, UnNomeLungoQuantoIlSistemaConsenteSiScrive) {
    // The temporary name beside it would pass the system's 255 bytes.
    ASSERT_TRUE(QDir().mkpath(percorso("lunghi")));
    // 250 letters plus ".rtf" make 254 bytes, one below the limit, so a temporary name formed by
    // adding even two characters would be refused.
    const QString file = percorso("lunghi/" + QString(250, 'a') + ".rtf");
    const Esito esito = scriveFileAtomico(file, "contenuto");
    ASSERT_TRUE(esito) << esito.errore.toStdString();
    EXPECT_EQ(bytesDi(file), QByteArray("contenuto"));
    EXPECT_EQ(elencaFile(percorso("lunghi")).size(), 1);
    // A name past the limit is said as such.
    const Esito troppo = scriveFileAtomico(percorso("lunghi/" + QString(256, 'b')), "x");
    EXPECT_EQ(troppo.errore, "Impossibile scrivere il file «" + percorso("lunghi/" + QString(256, 'b')) +
                                 "»: nome troppo lungo per il sistema");
}

TEST_F(FileSistema, ScritturaAtomicaSegueICollegamentiERifiutaIFileSpeciali) {
    // A link, a link to a link, a link to a file not yet there, a relative link.
    scriveBytes(percorso("vero/Default"), "vecchio");
    ASSERT_TRUE(QFile::link(percorso("vero/Default"), percorso("link")));
    ASSERT_TRUE(QFile::link(percorso("link"), percorso("link2")));
    ASSERT_TRUE(QFile::link(percorso("vero/nuovo.rtf"), percorso("pendente")));
    // The target is relative to the folder holding the link, not to the program's current folder.
    // Resolving it against the wrong one would write somewhere else.
    ASSERT_EQ(::symlink("vero/relativo.rtf", QFile::encodeName(percorso("relativo")).constData()), 0);
    struct Caso {
        QString scritto, destinazione;
    };
    for (const Caso& caso : {Caso{"link", "vero/Default"}, Caso{"link2", "vero/Default"},
                             Caso{"pendente", "vero/nuovo.rtf"},
                             Caso{"relativo", "vero/relativo.rtf"}}) {
        // The content is the name of the link used. "link" and "link2" end at the same file, so
        // the second check can pass only if the second write really got there.
        const Esito esito = scriveFileAtomico(percorso(caso.scritto), caso.scritto.toUtf8());
        ASSERT_TRUE(esito) << esito.errore.toStdString();
        // Replacing a file by renaming another over it would turn the link into a plain file. The
        // link has to be followed first and must still be a link afterwards.
        EXPECT_TRUE(QFileInfo(percorso(caso.scritto)).isSymLink()) << caso.scritto.toStdString();
        EXPECT_EQ(bytesDi(percorso(caso.destinazione)), caso.scritto.toUtf8());
    }

    // What exists and is not a regular file is never replaced by a file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(percorso("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(percorso("cartella")));
    ASSERT_TRUE(QFile::link("/dev/null", percorso("nulla")));
    // A link to itself has no end to follow, and the system reports ELOOP. The expected text is
    // taken from strerror, so it matches whatever language the system uses.
    ASSERT_TRUE(QFile::link(percorso("ciclo"), percorso("ciclo")));
    struct Rifiuto {
        QString percorso, motivo;
    };
    for (const Rifiuto& r : {Rifiuto{"/dev/null", "è un dispositivo, non un file"},
                             Rifiuto{percorso("nulla"), "è un dispositivo, non un file"},
                             Rifiuto{percorso("fifo"), "è una pipe (FIFO), non un file"},
                             Rifiuto{percorso("cartella"), "è una cartella, non un file"},
                             Rifiuto{percorso("ciclo"), QString::fromLocal8Bit(strerror(ELOOP))}}) {
        // The check has to come before any opening for writing: on a FIFO with no reader such an
        // opening would normally wait, and the test would hang.
        const Esito esito = scriveFileAtomico(r.percorso, "x");
        EXPECT_FALSE(esito) << r.percorso.toStdString();
        // The message names the path the caller gave, even where a link led to the device.
        EXPECT_EQ(esito.errore, "Impossibile scrivere il file «" + r.percorso + "»: " + r.motivo);
    }
    EXPECT_TRUE(QFileInfo(percorso("nulla")).isSymLink());
    EXPECT_EQ(QFileInfo(percorso("fifo")).isFile(), false);
}

TEST_F(FileSistema, UnFileDiDatiOltreIlLimiteDellaLetturaNonSiScrive) {
    // Each kind at its own limit: what could not be read back is not written.
    for (const LimiteFile& limite : tabellaLimitiFile()) {
        const QString file = percorso("limiti/" + QString::fromUtf8(limite.nome));
        scriveBytes(file, "vecchio");
        // Exactly the largest size allowed, made of line ends only, so it is also the content with
        // the most lines possible.
        const QByteArray giusto(limite.byteMassimi, '\n');
        // True when that content would break the line limit first. With 100 bytes and 10 lines
        // allowed, 100 line ends are too many lines, so the write at full size is skipped. A line
        // limit of 0 means there is none.
        const bool righeOltre = limite.righeMassime > 0 && limite.righeMassime < limite.byteMassimi;
        if (!righeOltre) {
            ASSERT_TRUE(scriveFileDati(file, giusto, limite.tipo)) << limite.nome;
            EXPECT_TRUE(leggeFile(file, limite.tipo).letto()) << limite.nome;
        }
        // One byte too many and no line ends, so only the size can be the cause of the refusal.
        const QByteArray oltre(limite.byteMassimi + 1, 'x');
        const Esito esito = scriveFileDati(file, oltre, limite.tipo);
        EXPECT_FALSE(esito) << limite.nome;
        EXPECT_TRUE(esito.errore.startsWith("Impossibile scrivere il file «" + file +
                                            "»: il contenuto è troppo grande per " +
                                            QString::fromUtf8(limite.nome)))
            << esito.errore.toStdString();
        EXPECT_TRUE(esito.errore.endsWith("e il programma non potrebbe più leggerlo. Il file "
                                          "resta com'era."));
        if (righeOltre) {
            // One line end over the line limit is still within the size limit, 11 bytes out of 100
            // in the same example, so the message must be about lines.
            const Esito righe =
                scriveFileDati(file, QByteArray(limite.righeMassime + 1, '\n'), limite.tipo);
            EXPECT_FALSE(righe) << limite.nome;
            EXPECT_TRUE(righe.errore.contains("ha troppe righe per ")) << righe.errore.toStdString();
            // In this branch every write was refused, so the first content is still there.
            EXPECT_EQ(bytesDi(file), QByteArray("vecchio"));
        }
    }
}

TEST_F(FileSistema, TrovaIlPercorsoSenzaRiguardoAlleMaiuscole) {
    scriveBytes(percorso("Archivio/Id_Verdi/2005/Rossi_001_0305F"), "x");
    // Each part of the path is matched without regard to case, and the result carries the spelling
    // found on disk.
    EXPECT_EQ(trovaPercorso(percorso("archivio/id_verdi/2005/rossi_001_0305f")),
              percorso("Archivio/Id_Verdi/2005/Rossi_001_0305F"));
    // When nothing matches, the path comes back just as it was given: even "archivio" keeps its
    // small letter, although that folder exists as "Archivio".
    EXPECT_EQ(trovaPercorso(percorso("archivio/Id_Bianchi")), percorso("archivio/Id_Bianchi"));
}

TEST_F(FileSistema, SpostaCopiaEliminaCartelle) {
    scriveBytes(percorso("a/Id_X/2005/f1"), "1");
    scriveBytes(percorso("a/Id_X/Default"), "d");
    // The copy takes in subfolders, and it also provides the existing target that the refused move
    // below needs.
    ASSERT_TRUE(copiaCartella(percorso("a/Id_X"), percorso("a/Id_Y")));
    EXPECT_EQ(bytesDi(percorso("a/Id_Y/2005/f1")), QByteArray("1"));
    EXPECT_FALSE(sposta(percorso("a/Id_X"), percorso("a/Id_Y"))); // never onto an existing one
    // This works only because the refused move left its source where it was.
    ASSERT_TRUE(sposta(percorso("a/Id_X"), percorso("a/Id_Z")));
    EXPECT_FALSE(esiste(percorso("a/Id_X")));
    EXPECT_EQ(elencaSottocartelle(percorso("a")), (QStringList{"Id_Y", "Id_Z"}));
    // Where the file system ignores case, the new name would seem to exist already, so the rule
    // against existing targets must not stop this rename.
    ASSERT_TRUE(sposta(percorso("a/Id_Z"), percorso("a/id_z"))); // letter case only
    ASSERT_TRUE(eliminaCartella(percorso("a/Id_Y")));
    EXPECT_EQ(elencaSottocartelle(percorso("a")), QStringList{"id_z"});
    // The pattern "*.*" also finds names without a dot, such as Default. The 2005 folder is not
    // listed, because only files are.
    EXPECT_EQ(elencaFile(percorso("a/id_z"), "*.*"), QStringList{"Default"});
}

TEST_F(FileSistema, ImpostazioniInUnaCartellaPrivata) {
    EXPECT_EQ(leggeImpostazione("IngTorvi", "Comuni", "DirFatture"), QString());
    // A value is found by program, section and key together, and one never saved reads as empty
    // text.
    salvaImpostazione("IngTorvi", "Comuni", "DirFatture", "/tmp/altro");
    EXPECT_EQ(leggeImpostazione("IngTorvi", "Comuni", "DirFatture"), QString("/tmp/altro"));
    salvaImpostazione("Orv_Fatture", "Posizioni", "Posizione1", "10");
    EXPECT_EQ(leggeSezione("Orv_Fatture", "Posizioni").value("Posizione1"), QString("10"));
    // Removes the section with all its keys, so reading it again gives an empty set and no error.
    eliminaSezione("Orv_Fatture", "Posizioni");
    EXPECT_TRUE(leggeSezione("Orv_Fatture", "Posizioni").isEmpty());
}
