#include "shell/nomi.h"

#include "util/filedati.h"

#include <cstdlib>

bool nomeSicuro(const QString& nome) {
    if (nome.trimmed().isEmpty()) return false;
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QStringLiteral("..")))
        return false;
    for (QChar c : nome)
        if (c.unicode() < 32 || c.unicode() == 127) return false;
    return true;
}

QString componeNomeDocumento(const NomeDocumento& nome) {
    if (!nomeSicuro(nome.nomeBreve) || nome.nomeBreve.contains(QLatin1Char('_'))) return {};
    const int numero = std::abs(nome.numero);
    QString testo = nome.nomeBreve + QLatin1Char('_') +
                    QStringLiteral("%1").arg(numero, numero > 999 ? 5 : 3, 10, QLatin1Char('0')) +
                    QLatin1Char('_') +
                    QStringLiteral("%1").arg(nome.giorno, 2, 10, QLatin1Char('0')) +
                    QStringLiteral("%1").arg(nome.mese, 2, 10, QLatin1Char('0'));
    if (nome.tipo == TipoDocumento::NotaDiCredito) testo += QStringLiteral("_NC");
    if (nome.tipo == TipoDocumento::Proforma) testo += QStringLiteral("_PF");
    return testo;
}

std::optional<NomeDocumento> riconosceNomeDocumento(const QString& nomeFile) {
    const QStringList parti = nomeFile.split(QLatin1Char('_'));
    NomeDocumento nome;
    if (parti.size() == 4) {
        if (parti[3].compare(QLatin1String("nc"), Qt::CaseInsensitive) == 0)
            nome.tipo = TipoDocumento::NotaDiCredito;
        else if (parti[3].compare(QLatin1String("pf"), Qt::CaseInsensitive) == 0)
            nome.tipo = TipoDocumento::Proforma;
        else
            return std::nullopt;
    } else if (parti.size() != 3) {
        return std::nullopt;
    }
    const double numero = numeroIniziale(parti[1]);
    const double giornoMese = numeroIniziale(parti[2]);
    if (numero == 0 || giornoMese == 0 || parti[2].contains(QLatin1Char('.'))) return std::nullopt;
    nome.nomeBreve = parti[0];
    nome.numero = int(qBound(-1e9, numero, 1e9));
    nome.giorno = parti[2].left(2).toInt();
    nome.mese = parti[2].mid(2, 2).toInt();
    return nome;
}
