/*
 * Fixture for tests on the purchase register. SetUp prepares the user folder and loads the
 * register. From then on the tests write documents with registra, which goes through
 * DocumentoAcquisto instead of touching the register's lists, so the same rules apply as in the
 * program. The reading helpers turn the register's state into plain string lists that one
 * assertion can compare. They all work on the one registro member, so a document saved by one call
 * is seen by the next.
 */
#pragma once

#include "registry/acquisti.h"
#include "registry/registro_acquisti.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/qt_gtest.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"
#include "util/filedati.h"

#include <QDir>

#include <gtest/gtest.h>

// A user folder with the year folders 2023 and 2024, today 15/03/2024, the
// register of 2024 loaded; purchase documents are written through the
// purchase document itself.
struct AmbienteAcquisti : ::testing::Test {
    // Declared first, so it is built before the other members and destroyed after them.
    SistemaDiProva sistema{QDate(2024, 3, 15)};
    InterazioneScriptata interazione;
    ValutaDiProva euro;
    QString utente;
    RegistroAcquisti registro;

    void SetUp() override {
        utente = sistema.radice() + QStringLiteral("/Id_Rossi");
        QDir().mkpath(utente + QStringLiteral("/2023"));
        QDir().mkpath(utente + QStringLiteral("/2024"));
        registro.CaricaLista(utente, 2024);
    }

    QString fileRegistro(int anno = 2024) const {
        return utente + QLatin1Char('/') + QString::number(anno) +
               QStringLiteral("/RegistroAcquisti.txt");
    }
    QString fileBeni() const { return utente + QStringLiteral("/BeniAmmortizzabili.txt"); }

    // Only the name varies: every supplier made here has the same address and VAT number, so tests
    // must tell them apart by name.
    static QString fornitore(const QString& nome) {
        return QStringList{nome,
                           QStringLiteral("Srl"),
                           QStringLiteral("Roma"),
                           QStringLiteral("RM"),
                           QStringLiteral("00100"),
                           QStringLiteral("Via Po 1")}
                   .join(CODICE160) +
               CODICE3 + QStringLiteral("01234567890") + CODICE1 + CODICE1;
    }

    // Fills a document: dates, number, one row (amount, depreciation rate,
    // VAT 22 %).
    static void compila(DocumentoAcquisto& d, const QString& registrazione,
                        const QString& pagamento, const QString& numero, const QString& importo,
                        const QString& ammortamento = {}) {
        // The number also goes into the supplier and the row's text: "A" gives "Ditta A" and "Bene
        // A", so a record can be recognised from either.
        d.cambiaFornitore(fornitore(QStringLiteral("Ditta ") + numero));
        d.cambiaData(DocumentoAcquisto::QualeData::Registrazione, registrazione);
        d.cambiaData(DocumentoAcquisto::QualeData::Pagamento, pagamento);
        d.cambiaNumero(numero);
        d.cambiaCella(0, AcqDescrizione, QStringLiteral("Bene ") + numero);
        d.cambiaCella(0, AcqImponibile, importo);
        // Without a rate the cell is not written at all, not even with an empty text.
        if (!ammortamento.isEmpty()) d.cambiaCella(0, AcqAmmortamento, ammortamento);
        d.cambiaCella(0, AcqAliquotaIva, QStringLiteral("22"));
    }

    // "Aggiunge", fill, "Salva e Chiude": returns the saved record's row.
    int registra(const QString& registrazione, const QString& pagamento, const QString& numero,
                 const QString& importo, const QString& ammortamento = {}) {
        DocumentoAcquisto d(registro);
        d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
        compila(d, registrazione, pagamento, numero, importo, ammortamento);
        EXPECT_TRUE(d.chiudeSalvando());
        // Read from the document after the save, not kept from aggiungeRigaVuota, so the caller
        // gets the row the document ends up with.
        return d.riga;
    }

    QStringList protocolli() const {
        QStringList p;
        for (const QStringList& d : registro.documenti) p << d[RegProtocollo];
        return p;
    }
    QStringList numeri() const {
        QStringList n;
        for (const QStringList& d : registro.documenti) n << d[RegNumero];
        return n;
    }
    // Each asset as "protocol number".
    QStringList beni() const {
        // Protocol 1 and number A give "1 A".
        QStringList b;
        for (const QStringList& bene : registro.beni.righe)
            b << bene[BeneProtocollo] + QLatin1Char(' ') + bene[BeneNumero];
        return b;
    }
    // Every asset finds its document.
    void ogniBeneTrovaIlSuoDocumento() {
        for (int i = 0; i < registro.beni.righe.size(); ++i) {
            // The optional is checked before it is dereferenced. A failed ASSERT leaves only this
            // helper; the calling test goes on.
            const auto riga = registro.trovaDocumentoDelBene(i, {});
            ASSERT_TRUE(riga.has_value()) << i;
            EXPECT_EQ(registro.documenti[*riga][RegNumero], registro.beni.righe[i][BeneNumero]);
            EXPECT_EQ(registro.documenti[*riga][RegProtocollo],
                      registro.beni.righe[i][BeneProtocollo]);
        }
    }
};
