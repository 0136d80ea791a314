#pragma once

#include "shell/comandiprincipali.h"
#include "shell/filedocumento.h"
#include "shell/statoshell.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// The main archive of a test with the user Rossi and the years 2024 to 2026
// (today 16/12/2026), the program started on a year with the document list
// shown, so that a document of the year can be opened as the main window
// opens it (ComandiPrincipali), for the invoice editor's tests.
class DocumentoApertoDiProva {
public:
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    StatoShell stato;
    std::unique_ptr<ComandiPrincipali> comandi;

    DocumentoApertoDiProva() {
        for (int a : {2024, 2025, 2026}) QDir().mkpath(anno(a));
    }

    // The year folder, ending with "/".
    QString anno(int a) const {
        return sistemaProva.cartellaProgramma() + "/Id_Rossi/" + QString::number(a) + "/";
    }
    void scrive(int a, const QString& nome, const Documento& d) const {
        scriveBytes(anno(a) + nome, bytesDocumento(d));
    }

    // Starts the program on the year with the list shown.
    void avvia(int a) {
        stato.avvio();
        comandi = std::make_unique<ComandiPrincipali>(stato);
        comandi->didascaliaCreaAnno = stato.testoCreaAnno;
        comandi->selezioneAnno(int(stato.anni.indexOf(QString::number(a))));
        comandi->wlFile_Click(0);
    }
    // Opens the document of a row of a grid of the list (0 invoices, 1
    // credit notes, 2 pro-forma) with "APRE il Documento Selezionato".
    void apre(int griglia = 0, int riga = 2) {
        comandi->lista.selezionaRiga(griglia, riga);
        comandi->wlFile_Click(0);
        EXPECT_EQ(comandi->FinestraCorrente, Finestra::Documento);
    }
    // The document as its file holds it now.
    Documento riletto(const QString& percorso) const {
        Documento d;
        leggeDocumento(bytesDi(percorso), d, true, true, stato.predefinitiDocumento());
        return d;
    }
};

// A document with one empty row in each grid and the rates of the worked
// example of the totals: VAT 22, INPS 4, L. 6/81 4, withholding 20.
inline Documento documentoVuotoDiProva() {
    Documento d;
    d.stringaCliente = QString(QChar(1)) + "Verdi" + QChar(1);
    d.dichiarazioni.aliquote = {"22", "4", "4", "20"};
    d.griglie[0].righe = {{"", ""}};
    d.griglie[1].righe = {{"", ""}};
    d.testoCliente = "Spett/le Verdi Mario\r\nVia Roma 1\r\nRoma";
    d.testoIdentificativi = "P.IVA 01234567890";
    return d;
}
