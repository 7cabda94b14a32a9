/*
 * Reads numbers from settings and data files strictly, turning each text into a value plus a
 * refusal reason. lis reads all three kinds. ConvertitNombreFichier returns the reason at once.
 * NombreFichier keeps refused or rounded values in a process-wide list, which
 * NombresFichierRefuses turns into message lines and then empties. The same refusal is noted once
 * per file, place and text.
 */
#include "core/NombreFichier.h"

#include <cmath>
#include <limits>

#include <QList>
#include <QRegularExpression>

#include "core/NumberText.h"
#include "core/Textes.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"

namespace {

enum class Refus { Aucun, PasUnNombre, PasEntier, TropDeChiffres, HorsLimites, PasUneHeure };

struct Lecture {
    double valeur = 0;
    Refus refus = Refus::Aucun;
};

constexpr double kMin16 = std::numeric_limits<int16_t>::min();
constexpr double kMax16 = std::numeric_limits<int16_t>::max();

Lecture lis(const QString& Texte, GenreNombre Genre)
{
    const QString t = Texte.trimmed();
    // An empty text gives 0 with no refusal, as an absent key does.
    if (t.isEmpty())
        return {};
    if (Genre == GenreNombre::Heure) {
        const std::optional<int> h = LitHeure(t);
        return h ? Lecture{double(*h)} : Lecture{0, Refus::PasUneHeure};
    }
    const LectureNombre l = LitNombreSaisiDetail(t);
    if (!l.nombre)
        return {0, l.refus == RefusNombre::TropDeChiffres ? Refus::TropDeChiffres
                   : l.refus == RefusNombre::HorsLimites  ? Refus::HorsLimites
                                                          : Refus::PasUnNombre};
    if (Genre == GenreNombre::Reel)
        return {*l.nombre};
    // The bounds are widened by one half so that values rounding into range pass: 32767.2 reaches
    // CInt16 and becomes 32767, while 40000 is refused.
    if (*l.nombre < kMin16 - 0.5 || *l.nombre > kMax16 + 0.5)
        return {0, Refus::HorsLimites};
    const double entier = CInt16(*l.nombre);
    // A rounded value is kept but flagged: 7.7 gives 8 with PasEntier, while 7.0 gives 7 with no
    // refusal.
    return {entier, entier == *l.nombre ? Refus::Aucun : Refus::PasEntier};
}

QString raison(Refus r)
{
    switch (r) {
    case Refus::Aucun: break;
    case Refus::PasUnNombre: return TexteNumero(3251);
    case Refus::PasEntier: return TexteNumero(3252);
    case Refus::TropDeChiffres: return TexteNumero(3253).arg(kChiffresSignificatifsMax);
    case Refus::HorsLimites: return TexteNumero(3254).arg(TexteNombre(kMin16), TexteNombre(kMax16));
    case Refus::PasUneHeure: return TexteNumero(3255);
    }
    return {};
}

QString texteValeur(double v, GenreNombre Genre)
{
    if (Genre == GenreNombre::Heure)
        return QStringLiteral("%1:%2").arg(int(v) / 100, 2, 10, QLatin1Char('0')).arg(int(v) % 100, 2, 10, QLatin1Char('0'));
    return TexteNombre(v);
}

struct Note {
    QString fichier, ou, texte;
    GenreNombre genre;
    Refus refus;
    double prise;
    bool operator==(const Note&) const = default;
};

QList<Note>& notes()
{
    static QList<Note> liste;
    return liste;
}

}  // namespace

std::optional<int> LitHeure(const QString& Texte)
{
    static const QRegularExpression forme(QStringLiteral("^\\s*(\\d{1,2})\\s*[:.hH]\\s*(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = forme.match(Texte);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int mn = m.captured(2).toInt();
    if (h > 23 || mn > 59)
        return std::nullopt;
    // The hour is packed as h*100+mn, so 8h30 gives 830; 24:00 and 7:60 were rejected above.
    return h * 100 + mn;
}

ConversionNombre ConvertitNombreFichier(const QString& Texte, GenreNombre Genre)
{
    const Lecture l = lis(Texte, Genre);
    return {l.valeur, raison(l.refus)};
}

double NombreFichier(const QString& Fichier, const QString& Ou, const QString& Texte, GenreNombre Genre,
                     double SiAbsent)
{
    const Lecture l = lis(Texte, Genre);
    // Emptiness is tested before anything is noted, so a missing key is never reported.
    if (Texte.trimmed().isEmpty())
        return SiAbsent;
    // A decimal in a whole-number key is taken rounded, and said; anything else is as absent.
    const double prise = l.refus == Refus::Aucun || l.refus == Refus::PasEntier ? l.valeur : SiAbsent;
    // A PasEntier rounding is noted too, together with the value actually taken.
    if (l.refus != Refus::Aucun) {
        const Note n{Fichier, Ou, Texte.trimmed(), Genre, l.refus, prise};
        // Note compares every field, so the same text under another key or file is noted
        // separately.
        if (!notes().contains(n))
            notes() << n;
    }
    return prise;
}

QStringList NombresFichierRefuses()
{
    QStringList lignes;
    for (const Note& n : std::as_const(notes())) {
        lignes << TexteNumero(3250).arg(WinPath::shown(n.fichier), n.ou, n.texte, raison(n.refus),
                                        texteValeur(n.prise, n.genre));
    }
    // Because the list is cleared, a later read of the same bad value notes it again.
    notes().clear();
    return lignes;
}

void DitNombresFichierRefuses()
{
    const QStringList lignes = NombresFichierRefuses();
    if (!lignes.isEmpty())
        dialogs().MsgBox(lignes.join(QChar(13)), vbExclamation);
}
