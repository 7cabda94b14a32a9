#include "core/MotDePasse.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <future>
#include <vector>

#include <openssl/evp.h>

#include "platform/IniFileSave.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/ReglagesMagasin.h"
#include "core/Textes.h"

namespace MotDePasse {

namespace {

const QString kForme = QStringLiteral("pbkdf2-sha256");
const QString kFormeEnveloppe = QStringLiteral("pbkdf2-sha256+sha256");
// A stored round count this far from today's either way is not one the program wrote: a
// tampered value would freeze each check, or make guessing quick.
constexpr int kFacteurTours = 4;
const QString kCleEchecs = QStringLiteral("EchecsSuite");
int g_toursEssais = 0;

// The older value's digest: SHA-256 of the salt followed by the password.
QByteArray ancien(const QString& sel, const QString& motPasse)
{
    return QCryptographicHash::hash((sel + motPasse).toUtf8(), QCryptographicHash::Sha256).toHex();
}

QByteArray pbkdf2(const QByteArray& secret, const QString& sel, int tours)
{
    const QByteArray s = sel.toLatin1();
    unsigned char cle[32];
    if (PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(s.constData()), static_cast<int>(s.size()), tours,
                          EVP_sha256(), sizeof cle, cle) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(cle), sizeof cle).toHex();
}

bool toursSenses(int tours)
{
    const int t = MotDePasse::tours();
    return tours >= t / kFacteurTours && tours <= t * kFacteurTours;
}

QString selNeuf()
{
    quint32 bytes[4];
    QRandomGenerator::system()->fillRange(bytes);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
}

// Compared in full whatever the first difference, so the time taken tells nothing.
bool egaux(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size() || a.isEmpty())
        return false;
    int diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a.at(i) ^ b.at(i);
    return diff == 0;
}

bool hex(const QString& t)
{
    for (QChar c : t)
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    return !t.isEmpty();
}

// A stored value taken apart; forme empty when it is malformed.
struct Valeur {
    QString forme;  // kForme, kFormeEnveloppe or "ancien"
    int tours = 0;
    QString sel;
    QByteArray attendu;
    QString selAncien;
};

Valeur decoupe(const QString& stocke)
{
    const QStringList p = stocke.trimmed().split(u'$');
    Valeur v;
    if (p.size() == 2 && !p[0].isEmpty() && hex(p[1])) {
        v.forme = QStringLiteral("ancien");
        v.sel = p[0];
        v.attendu = p[1].toLower().toLatin1();
        return v;
    }
    const bool simple = p.size() == 4 && p[0] == kForme;
    const bool enveloppe = p.size() == 5 && p[0] == kFormeEnveloppe && !p[4].isEmpty();
    if (!simple && !enveloppe)
        return v;
    bool ok = false;
    const int tours = p[1].toInt(&ok);
    if (!ok || !toursSenses(tours) || p[2].isEmpty() || !hex(p[3]))
        return v;
    v.forme = p[0];
    v.tours = tours;
    v.sel = p[2];
    v.attendu = p[3].toLower().toLatin1();
    if (enveloppe)
        v.selAncien = p[4];
    return v;
}

}  // namespace

void toursPourEssais(int tours) { g_toursEssais = tours > 0 ? tours : 0; }

int tours() { return g_toursEssais > 0 ? g_toursEssais : Tours; }

QString hache(const QString& motPasse, const QString& sel, int tours)
{
    if (tours <= 0)
        tours = MotDePasse::tours();
    const QString s = sel.isEmpty() ? selNeuf() : sel;
    return QStringList{kForme, QString::number(tours), s, QString::fromLatin1(pbkdf2(motPasse.toUtf8(), s, tours))}
        .join(u'$');
}

bool correspond(const QString& reponse, const QString& stocke)
{
    const Valeur v = decoupe(stocke);
    if (v.forme.isEmpty())
        return false;
    if (v.forme == QLatin1String("ancien"))
        return egaux(v.attendu, ancien(v.sel, reponse));
    const QByteArray secret = v.forme == kForme ? reponse.toUtf8() : ancien(v.selAncien, reponse);
    return egaux(v.attendu, pbkdf2(secret, v.sel, v.tours));
}

bool aRefaire(const QString& stocke)
{
    const Valeur v = decoupe(stocke);
    return v.forme != kForme || v.tours < tours();
}

QString enveloppe(const QString& stocke, int tours)
{
    const Valeur v = decoupe(stocke);
    if (v.forme != QLatin1String("ancien"))
        return stocke;
    if (tours <= 0)
        tours = MotDePasse::tours();
    const QString s = selNeuf();
    return QStringList{kFormeEnveloppe, QString::number(tours), s, QString::fromLatin1(pbkdf2(v.attendu, s, tours)),
                       v.sel}
        .join(u'$');
}

bool estLivre(const QString& stocke, const QString& livre)
{
    if (stocke.trimmed() == livre.trimmed())
        return true;
    const Valeur v = decoupe(stocke);
    const Valeur l = decoupe(livre);
    // The wrapped form is only ever written from the shipped value (a password the shop sets
    // is stored plain), so its inner salt tells it apart without another slow derivation.
    return v.forme == kFormeEnveloppe && l.forme == QLatin1String("ancien") && v.selAncien == l.sel;
}

bool endommage(const QString& stocke) { return !stocke.trimmed().isEmpty() && decoupe(stocke).forme.isEmpty(); }

QString lit(const QString& cle) { return IniFile::readProfileString(glb().GlbCheminIni, Section, cle); }

bool remplace(const QString& fichierIni, const QString& cle, const QString& lu, const QString& nouveau,
              FileWrite::Failure* why)
{
    QStringList changees;
    FileWrite::Failure f;
    // The shop's passwords of a machine that shares its shop's settings through the server.
    bool ecrit = false;
    QString raison, enEchec;
    if (ReglagesMagasin::enregistreCles({{fichierIni, {{Section, cle, lu, nouveau}}}}, &ecrit, &changees, &raison,
                                        &enEchec)) {
        if (why)
            *why = {};
        return ecrit || raison.isEmpty();
    }
    const bool ok = IniFile::mergeProfileFiles({{fichierIni, {{Section, cle, lu, nouveau}}}}, &changees, nullptr, &f);
    if (why)
        *why = f;
    return ok || f.isNull();
}

namespace {
// A count that is no number, or not above 0, counts none; one beyond any real guessing stops
// growing, so it never wraps round to a short pause.
constexpr int kEchecsMax = 1000000;
int compteEchecs(const QString& texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok && n > 0 ? qMin(n, kEchecsMax) : 0;
}
}  // namespace

int echecs() { return compteEchecs(lit(kCleEchecs)); }

bool ajouteEchec(int* n, FileWrite::Failure* why)
{
    QString ecrit;
    const bool ok = IniFile::changeProfileString(
        glb().GlbCheminIni, Section, kCleEchecs,
        [](const QString& stocke) { return QString::number(qMin(compteEchecs(stocke) + 1, kEchecsMax)); }, &ecrit,
        why);
    *n = ok ? compteEchecs(ecrit) : qMin(echecs() + 1, kEchecsMax);
    return ok;
}

bool effaceEchecs(FileWrite::Failure* why)
{
    if (why)
        *why = {};
    if (echecs() == 0)
        return true;
    return IniFile::writeProfileString(glb().GlbCheminIni, Section, kCleEchecs, QStringLiteral("0"), why);
}

bool saleInstallation(const QStringList& fichiersIni)
{
    // Each value takes a slow derivation of its own: they run side by side, so laying out a
    // root waits for one of them, not for all.
    struct Cle {
        QString fichier, cle, avant;
        std::future<QString> apres;
    };
    std::vector<Cle> cles;
    for (const QString& f : fichiersIni)
        for (const QString& cle : {CleGerant, CleResultat}) {
            const QString avant = IniFile::readProfileString(f, Section, cle);
            cles.push_back({f, cle, avant, std::async(std::launch::async, [avant] { return enveloppe(avant); })});
        }
    bool ok = true;
    for (Cle& c : cles) {
        const QString apres = c.apres.get();
        if (apres != c.avant && !remplace(c.fichier, c.cle, c.avant, apres))
            ok = false;
    }
    return ok;
}

bool definit(const QString& fichierIni, const QString& gerant, const QString& resultat)
{
    // Set anew for every machine of a shop that shares its settings through the server.
    bool ecrit = false;
    if (ReglagesMagasin::ecritCles(fichierIni, {{Section, CleGerant, hache(gerant.toUpper())},
                                                {Section, CleResultat, hache(resultat.toUpper())}},
                                   &ecrit))
        return ecrit;
    return IniFile::writeProfileString(fichierIni, Section, CleGerant, hache(gerant.toUpper()))
           && IniFile::writeProfileString(fichierIni, Section, CleResultat, hache(resultat.toUpper()));
}

QString definitDeuxFois(const QString& gerant, const QString& gerantBis, const QString& resultat,
                        const QString& resultatBis)
{
    // Blanks alone are no password: the lock would open with a space.
    if (gerant.trimmed().isEmpty() || resultat.trimmed().isEmpty())
        return TexteNumero(806);
    if (gerant != gerantBis || resultat != resultatBis)
        return TexteNumero(807);
    // The manager's password is tried first: the same text for both would never open the
    // period result alone.
    if (gerant.toUpper() == resultat.toUpper())
        return TexteNumero(808);
    const QString prog = glb().GlbEmplacementProgramme;
    if (prog.isEmpty())
        return TexteNumero(797);
    for (const char* f : {"\\Zariri.INI", "\\TEST.INI"}) {
        const QString ini = prog + QString::fromLatin1(f);
        const QString local = WinPath::toLocal(ini);
        if (local.isEmpty() || !QFileInfo::exists(local)) {
            if (QString::fromLatin1(f).contains(QLatin1String("TEST")))
                continue;  // no test settings: nothing to keep in step
            return TexteNumero(795).arg(WinPath::shown(ini));
        }
        if (!definit(ini, gerant, resultat))
            return TexteNumero(796).arg(local);
    }
    return {};
}

int pauseApresEchec(int echecs)
{
    if (echecs < 1)
        return 0;
    return echecs >= 6 ? 30000 : 1000 << (echecs - 1);
}

}  // namespace MotDePasse
