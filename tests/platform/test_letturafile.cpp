#include "platform/filesistema.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// Every fsync of this test program passes here: the path of what was
// flushed is noted, then the system call is made as usual.
namespace {
std::vector<std::string>& sincronizzati() {
    static std::vector<std::string> percorsi;
    return percorsi;
}
} // namespace

extern "C" int fsync(int fd) {
    char percorso[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), percorso, sizeof percorso - 1);
    if (n > 0) sincronizzati().emplace_back(percorso, size_t(n));
    return int(syscall(SYS_fsync, fd));
}

class LetturaFile : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    QString percorso(const QString& nome) const { return sistemaProva.radice() + "/" + nome; }
};

TEST_F(LetturaFile, SoloFileOrdinariAncheAttraversoUnCollegamento) {
    scriveBytes(percorso("dati/Default"), "contenuto\r\n");
    QFile::link(percorso("dati/Default"), percorso("dati/collegato"));
    FileLetto f = leggeFile(percorso("dati/collegato"), TipoFile::Predefiniti);
    EXPECT_TRUE(f.letto());
    EXPECT_EQ(f.bytes, QByteArray("contenuto\r\n"));

    // A pipe would block the reader, a device never end: neither is opened.
    const QByteArray fifo = QFile::encodeName(percorso("dati/fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    QFile::link("/dev/zero", percorso("dati/zero"));
    QDir().mkpath(percorso("dati/cartella"));
    const struct {
        const char* nome;
        const char* motivo;
    } casi[] = {
        {"dati/fifo", "è una pipe (FIFO), non un file"},
        {"dati/zero", "è un dispositivo, non un file"},
        {"dati/cartella", "è una cartella, non un file"},
    };
    for (const auto& c : casi) {
        f = leggeFile(percorso(c.nome), TipoFile::Documento);
        EXPECT_EQ(f.stato, FileLetto::Stato::NonLeggibile) << c.nome;
        EXPECT_EQ(f.motivo, QString(c.motivo));
        EXPECT_TRUE(f.bytes.isEmpty());
    }
    EXPECT_EQ(f.messaggio("X"), QString("Il file «X» non si può leggere: è una cartella, non un file."));

    // Nor is one copied (a user folder copied whole may hold one).
    const Esito copia = copiaFile(percorso("dati/fifo"), percorso("dati/copia"));
    EXPECT_FALSE(copia);
    EXPECT_TRUE(copia.errore.endsWith(": è una pipe (FIFO), non un file"));
    EXPECT_FALSE(QFile::exists(percorso("dati/copia")));

    f = leggeFile(percorso("dati/manca"), TipoFile::Documento);
    EXPECT_TRUE(f.mancante());
    EXPECT_EQ(f.messaggio("X"), QString("Il file «X» non esiste."));
}

TEST_F(LetturaFile, OltreILimitiDelSuoTipoNonSiLegge) {
    const qint64 limite = limiteFile(TipoFile::Documento).byteMassimi;
    scriveBytes(percorso("grande"), QByteArray(limite + 1, 'x'));
    FileLetto f = leggeFile(percorso("grande"), TipoFile::Documento);
    EXPECT_EQ(f.stato, FileLetto::Stato::NonLeggibile);
    EXPECT_EQ(f.motivo, QString("è troppo grande per un documento (1.048.577 byte; al massimo "
                                "1.048.576)"));
    // The same size is nothing for a register...
    EXPECT_TRUE(leggeFile(percorso("grande"), TipoFile::Registro).letto());
    // ...which is refused for its lines instead: one record a line.
    const qint64 righe = limiteFile(TipoFile::Registro).righeMassime;
    scriveBytes(percorso("righe"), QByteArray("1\r\n").repeated(righe) + "1");
    f = leggeFile(percorso("righe"), TipoFile::Registro);
    EXPECT_EQ(f.stato, FileLetto::Stato::NonLeggibile);
    EXPECT_EQ(f.motivo, QString("ha troppe righe per un registro acquisti (50.001; al massimo "
                                "50.000)"));
    scriveBytes(percorso("righe"), QByteArray("1\r\n").repeated(righe));
    EXPECT_TRUE(leggeFile(percorso("righe"), TipoFile::Registro).letto());
}

TEST_F(LetturaFile, OgniTipoHaLaSuaRigaNellaTabella) {
    // Far above real files: the shipped municipalities file fits its row.
    QSet<int> tipi;
    for (const LimiteFile& limite : tabellaLimitiFile()) {
        tipi.insert(int(limite.tipo));
        EXPECT_GE(limite.byteMassimi, 1024 * 1024) << limite.nome;
        // A backup holds whatever the archive holds, prints in PDF too; a
        // zip of received invoices a period of a busy office; a print carries
        // its pictures.
        const bool grande = limite.tipo == TipoFile::Copia ||
                            limite.tipo == TipoFile::ZipFattureRicevute ||
                            limite.tipo == TipoFile::Stampa;
        EXPECT_LE(limite.byteMassimi, (grande ? 64 : 16) * 1024 * 1024)
            << limite.nome;
        EXPECT_EQ(&limiteFile(limite.tipo), &limite);
    }
    EXPECT_EQ(tipi.size(), int(tabellaLimitiFile().size()));
}

TEST_F(LetturaFile, CartellaIllegibileEStessoFile) {
    QDir().mkpath(percorso("anni/2024"));
    scriveBytes(percorso("anni/2023"), "un file al posto della cartella");
    EXPECT_TRUE(controllaCartella(percorso("anni/2024")));
    const Esito esito = controllaCartella(percorso("anni/2023"));
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.errore, "Impossibile leggere la cartella «" + percorso("anni/2023") +
                                "»: non è una cartella");

    QFile::link(percorso("anni/2024"), percorso("alias"));
    EXPECT_TRUE(stessoFile(percorso("alias"), percorso("anni/2024")));
    EXPECT_TRUE(stessoFile(percorso("anni/../anni/2024"), percorso("anni/2024")));
    EXPECT_FALSE(stessoFile(percorso("anni/2023"), percorso("anni/2024")));
    EXPECT_FALSE(stessoFile(percorso("manca"), percorso("manca")));
}

TEST_F(LetturaFile, DopoLaSostituzioneAnchePassaLaCartellaSulDisco) {
    scriveBytes(percorso("dati/Default"), "vecchio");
    sincronizzati().clear();
    ASSERT_TRUE(scriveFileAtomico(percorso("dati/Default"), "nuovo"));
    // The new content first, then the folder that holds its name.
    const std::vector<std::string>& fatti = sincronizzati();
    ASSERT_EQ(fatti.size(), 2u);
    const QString cartella = QDir(percorso("dati")).canonicalPath();
    EXPECT_TRUE(QString::fromStdString(fatti[0]).startsWith(cartella + "/"));
    EXPECT_EQ(QString::fromStdString(fatti[1]), cartella);
}
