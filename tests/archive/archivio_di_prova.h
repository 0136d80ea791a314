#pragma once

#include "shell/filedocumento.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

// A user's archive on disk for the list and lifecycle tests: the user folder
// below the test's private root, document files written with chosen amounts.
struct ImportiDiProva {
    double imponibile = 0; // total of the fees grid
    double spese = 0;      // total of the expenses grid
    QString iva;           // the VAT amount as displayed
    QString inps = "4";    // rates as typed
    QString legge681 = "4";
    QString ritenuta = "20";
    int arrotonda = 0;
};

inline Documento documentoDiProva(const ImportiDiProva& i, const QString& cliente = "Verdi") {
    Documento d;
    d.stringaCliente = QString(QChar(1)) + cliente + QChar(1);
    d.dichiarazioni.aliquote = {"22", i.inps, i.legge681, i.ritenuta};
    d.testoIva = i.iva;
    d.griglie[0].totale = i.imponibile;
    d.griglie[0].righe = {{"Progetto", "x"}};
    d.griglie[1].totale = i.spese;
    d.griglie[1].righe = {{"Bolli", "y"}};
    d.testoCliente = "Spett/le " + cliente + ", Via Roma 1, Roma";
    d.testoIdentificativi = "P.IVA 01234567890";
    d.arrotondamento = i.arrotonda;
    return d;
}

class ArchivioDiProva {
public:
    explicit ArchivioDiProva(const SistemaDiProva& sistema)
        : utente(sistema.radice() + "/Archivio/Id_Rossi/") {
        QDir().mkpath(utente);
    }

    // The user folder, ending with "/".
    const QString utente;

    QString anno(int a) const { return utente + QString::number(a) + "/"; }
    QString file(int a, const QString& nome) const { return anno(a) + nome; }
    QString stampa(int a, const QString& nome) const {
        return anno(a) + "AttiDefinitivi/" + nome + ".Rtf";
    }

    void creaAnno(int a) const { QDir().mkpath(anno(a)); }
    void documento(int a, const QString& nome, const ImportiDiProva& importi = {}) const {
        const QString cliente = nome.section('_', 0, 0);
        scriveBytes(file(a, nome), bytesDocumento(documentoDiProva(importi, cliente)));
    }
    void vuoto(int a, const QString& nome) const { scriveBytes(file(a, nome), {}); }
    // A final print, with a content that names its document.
    void stampaFinale(int a, const QString& nome) const {
        scriveBytes(stampa(a, nome), "{\\rtf1 " + nome.toUtf8() + "}");
    }

    bool esiste(int a, const QString& nome) const { return QFileInfo::exists(file(a, nome)); }
    bool esisteStampa(int a, const QString& nome) const {
        return QFileInfo::exists(stampa(a, nome));
    }
    // The document files of a year, in name order (the prints folder apart).
    QStringList documenti(int a) const { return QDir(anno(a)).entryList(QDir::Files, QDir::Name); }
    QStringList stampe(int a) const {
        return QDir(anno(a) + "AttiDefinitivi").entryList(QDir::Files, QDir::Name);
    }
};
