/*
 * Small helpers used across the windows: key lookups in key=value files and in the language file,
 * reshaping of names and strings, money formatting and rounding, and quarter-hour labels and combo
 * boxes. The language file is read once into g_langueItems, and each text lookup scans that copy.
 * glb().GlbNumFichierLangue tells whether the copy is loaded, so FermeFichierLangue must run
 * before another file can be read. The other helpers keep no state, apart from the quarter-hour
 * labels that RetourneHeureQuart builds on its first call.
 */
#include "core/FCT.h"

#include <cmath>

#include <QComboBox>
#include <QDir>

#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/Langues.h"
#include "core/NumberText.h"

namespace {
// The open language file: its items, read once and scanned from the start at each lookup.
QStringList g_langueItems;
}  // namespace

QString LitCleIni(const QString& Fichier, const QString& Section, const QString& Cle)
{
    return IniFile::readItemKey(Fichier, Section, Cle);
}

QString LitTexteLangue(const QString& Fichier, const QString& Section, const QString& Cle)
{
    // The file is read only while the flag is 0, so a different Fichier on later calls is ignored
    // until FermeFichierLangue clears the flag.
    if (glb().GlbNumFichierLangue == 0) {
        const QString file = Fichier.isEmpty() ? kFichierFrancais : Fichier;
        QString text;
        if (!LegacyText::readFile(WinPath::toLocal(file), &text))
            return {};  // the next lookup tries the open again
        g_langueItems = IniFile::splitItems(text);
        glb().GlbNumFichierLangue = 1;
    }
    return IniFile::findItemKey(g_langueItems, Section, Cle);
}

QString texteLangue(const QString& Cle)
{
    return LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), Cle);
}

void FermeFichierLangue()
{
    g_langueItems.clear();
    glb().GlbNumFichierLangue = 0;
}

QString ExtraitLettres(const QString& Texte)
{
    QString out;
    for (const QChar c : Texte) {
        // Only ASCII letters pass: an accented letter upper-cases outside 65..90 ('é' gives 'É',
        // 201) and is dropped.
        const char16_t u = c.toUpper().unicode();
        if (u >= 65 && u <= 90)
            out += c;
    }
    return out;
}

QString EnleveNonLettres(const QString& Texte)
{
    QString out;
    // Keeps each character above '@' (code 64): digits, blanks and most punctuation go, while
    // accented letters and signs such as '_' or '{' stay.
    for (const QChar c : Texte)
        if (c.unicode() > 64)
            out += c;
    return out;
}

QString FormateNom(const QString& Texte, int16_t Mode)
{
    if (Texte.isEmpty())
        return {};
    QString s = Texte.toLower();
    s[0] = s[0].toUpper();
    // Mode 1 also capitalises the character after each blank or hyphen, except where "et" follows:
    // "dupont et fils" gives "Dupont et Fils".
    if (Mode != 1)
        return s;
    const qsizetype n = s.size();
    qsizetype i = 0;  // 0-based position; the examination covers all but the last character
    while (i < n - 1) {
        if (s[i] == ' ' || s[i] == '-') {
            if (s.mid(i + 1, 2).toUpper() != "ET")
                s[i + 1] = s[i + 1].toUpper();
            i += 2;
        } else {
            i += 1;
        }
    }
    return s;
}

QString DecrementeDernierCar(const QString& Texte)
{
    if (Texte.isEmpty())
        return {};
    return Texte.left(Texte.size() - 1) + QChar(static_cast<char16_t>(Texte.back().unicode() - 1));
}

QString IncrementeDernierCar(const QString& Texte)
{
    if (Texte.isEmpty())
        return {};
    return Texte.left(Texte.size() - 1) + QChar(static_cast<char16_t>(Texte.back().unicode() + 1));
}

int16_t DecoupeChaine(QStringList& Tableau, const QString& Texte, const QString& Separateur)
{
    // At least 90 entries always exist and the first 90 are emptied, so no piece from an earlier
    // call lingers there.
    while (Tableau.size() < 90)
        Tableau << QString();
    for (int i = 0; i < 90; ++i)
        Tableau[i].clear();
    if (Separateur.isEmpty()) {
        Tableau[0] = Texte;
        return 0;
    }
    QString t = Texte;
    // A final separator is added when missing so the last piece is also closed. The result is the
    // index of the last piece: "a;b" with ";" gives a, b and 1, and an empty text gives one empty
    // piece and 0.
    if (!t.endsWith(Separateur))
        t += Separateur;
    int count = 0;
    qsizetype start = 0;
    qsizetype p = t.indexOf(Separateur, 0);
    while (p >= 0) {
        // More pieces than the array holds: the array grows instead of failing.
        if (count >= Tableau.size())
            Tableau << QString();
        Tableau[count++] = t.mid(start, p - start);
        start = p + Separateur.size();
        p = t.indexOf(Separateur, p + 1);
    }
    return static_cast<int16_t>(count - 1);
}

QString EspaceCaracteres(const QString& Texte)
{
    QString out;
    for (const QChar c : Texte)
        out += c + QStringLiteral(" ");
    return out;
}

QString CoupeAuNul(const QString& Texte)
{
    const qsizetype p = Texte.indexOf(QChar(0));
    return p < 0 ? Texte : Texte.left(p);
}

bool ExisteRepertoire(const QString& Repertoire, const QString& Nom)
{
    QDir dir(WinPath::toLocal(Repertoire));
    const QStringList dirs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& d : dirs)
        if (d.toUpper() == Nom.toUpper())
            return true;
    return false;
}

int16_t ExtraitNumero(const QString& Texte)
{
    const qsizetype p = Texte.indexOf('\\');
    // The part after the first backslash, or the whole text when there is none, is read as a
    // number and cut to its whole part.
    return CInt16(std::trunc(Val(p < 0 ? Texte : Texte.mid(p + 1))));
}

QString FormateMontant(double Montant)
{
    QString s = QString::number(Montant, 'f', 2);
    // A small negative amount such as -0.004 formats as -0.00 and is shown as 0.00.
    if (s == "-0.00")
        s = "0.00";
    return s;
}

QString FormateMontant(const QString& Montant)
{
    // A text that is no amount is given back as it stands (an empty answer stays empty), so
    // that nothing is ever priced 0.00 from it.
    const std::optional<double> v = LitNombreSaisi(Montant);
    return v ? FormateMontant(*v) : Montant;
}

double ArrondiCinqCentimes(double Montant)
{
    // The amount is counted in twentieths of a unit, so the result is a multiple of 0.05.
    return static_cast<double>(CLng32(Montant * 20 + 0.05)) / 20;
}

QString RetourneNomJour(const QDate& LaDate)
{
    const int16_t l = glb().GlbLangue;
    // Languages 1 and 2 pass as they are; any other setting uses language 3.
    return Langues::nomJour(LaDate, l == 1 || l == 2 ? l : 3);
}

QStringList HeuresQuart()
{
    QStringList l;
    for (int h = 8; h <= 18; ++h)
        for (int m : {0, 15, 30, 45})
            l << QStringLiteral("%1:%2").arg(h, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0'));
    return l;
}

void RempliHeuresQuart(QComboBox* Liste)
{
    if (Liste)
        Liste->addItems(HeuresQuart());
}

QString RetourneHeureQuart(double Index)
{
    // Indexes outside the table (a course sheet saved without an hour passes -1) give "".
    const int32_t i = CLng32(Index);
    // Built on the first call and kept afterwards; index 0 is 08:00 and index 43 is 18:45.
    static const QStringList labels = HeuresQuart();
    return i >= 0 && i < labels.size() ? labels[i] : QString();
}

QString Blancs(qsizetype n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

QString Fixe(const QString& Texte, int Largeur) { return Texte.leftJustified(Largeur, QLatin1Char(' '), true); }

// ---------------------------------------------------------------- payment cards and lists

QString MasqueCarte(const QString& Numero)
{
    QString s = Numero;
    int chiffres = 0;
    // Walks from the right and counts digits only, so blanks and dashes stay: "1234 5678 9012
    // 3456" gives "**** **** **** 3456".
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (!s[i].isDigit())
            continue;
        if (++chiffres > 4)
            s[i] = QLatin1Char('*');
    }
    return s;
}

void MontreTexteListe(QComboBox* Liste, const QString& Texte)
{
    if (Liste->isEditable()) {
        Liste->setEditText(Texte);
        return;
    }
    // findText gives -1 when no entry matches exactly, which leaves nothing selected.
    Liste->setCurrentIndex(Liste->findText(Texte, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
