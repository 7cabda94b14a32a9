/*
 * Builds separated text field by field into lines and writes the whole result through the
 * whole-file routines. A field is quoted only when it holds the separator, a double quote, a CR or
 * a LF. m_premier records whether the current line has a field yet, so a separator goes between
 * fields, or after each field with separateurFinal. LitEnregistrements reads such text back by the
 * same quoting rule.
 */
#include "core/FichierExport.h"

FichierExport::FichierExport(QChar separateur, bool separateurFinal)
    : m_separateur(separateur), m_separateurFinal(separateurFinal)
{
}

namespace {

bool aCiter(QStringView valeur, QChar separateur)
{
    for (const QChar c : valeur)
        if (c == separateur || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

}  // namespace

QString FichierExport::ChampEcrit(QStringView valeur, QChar separateur)
{
    if (!aCiter(valeur, separateur))
        return valeur.toString();
    // Each quote inside is doubled and the whole is enclosed: a"b becomes "a""b".
    QString cite = valeur.toString();
    cite.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cite + QLatin1Char('"');
}

void FichierExport::champ(QStringView valeur)
{
    // Without separateurFinal the separator goes before every field but the first, so fields a and
    // b give a;b. With it, one follows each field instead, giving a;b;.
    if (!m_premier && !m_separateurFinal)
        m_lignes.morceau(QStringView(&m_separateur, 1));
    m_premier = false;
    // Most fields need no quotes: they go to the file's bytes as they are.
    if (aCiter(valeur, m_separateur))
        m_lignes.morceau(ChampEcrit(valeur, m_separateur));
    else
        m_lignes.morceau(valeur);
    if (m_separateurFinal)
        m_lignes.morceau(QStringView(&m_separateur, 1));
}

void FichierExport::champs(const QStringList& valeurs)
{
    for (const QString& v : valeurs)
        champ(v);
}

void FichierExport::finLigne()
{
    m_lignes.finLigne();
    // The next field is again the first of its line, so no separator leads it.
    m_premier = true;
}

bool FichierExport::ecrit(const QString& winPath, QString* raison) const
{
    return EcritOctetsEntier(winPath, m_lignes.octets(), raison);
}

bool FichierExport::ecritOuDit(const QString& winPath, int icone, const QString& titre) const
{
    return EcritLignesOuDit(winPath, m_lignes, icone, titre);
}

QList<QStringList> LitEnregistrements(QStringView texte, QChar separateur, bool separateurFinal)
{
    QList<QStringList> enregistrements;
    const qsizetype n = texte.size();
    qsizetype i = 0;
    while (i < n) {
        QStringList champs;
        bool finLigne = false;
        while (!finLigne) {
            QString champ;
            // A field beginning with a quote is read up to its closing quote, "" giving one quote;
            // separators and line ends inside it are kept in the field.
            if (i < n && texte[i] == u'"') {
                ++i;
                while (i < n) {
                    if (texte[i] == u'"') {
                        if (i + 1 < n && texte[i + 1] == u'"') {
                            champ += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    champ += texte[i++];
                }
            }
            // Unquoted text, or what follows a closing quote, runs to the separator or the line end.
            while (i < n && texte[i] != separateur && texte[i] != u'\r' && texte[i] != u'\n')
                champ += texte[i++];
            // A separator ends this field; the loop reads another field of the same line unless
            // separateurFinal and the line ends right after it.
            if (i < n && texte[i] == separateur) {
                ++i;
                champs << champ;
                // A line whose every field is followed by the separator ends after the last one.
                if (separateurFinal && (i >= n || texte[i] == u'\r' || texte[i] == u'\n'))
                    finLigne = true;
                else
                    continue;
            } else {
                champs << champ;
                finLigne = true;
            }
        }
        // CR LF, CR alone or LF alone each end the record. Text that ends with a line end
        // therefore gives no empty record after it, because the outer loop stops at the end.
        if (i < n && texte[i] == u'\r')
            ++i;
        if (i < n && texte[i] == u'\n')
            ++i;
        enregistrements << champs;
    }
    return enregistrements;
}
