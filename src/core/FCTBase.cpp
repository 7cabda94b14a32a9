// Opening a database of the settings for a window, with the message the counter sees.
#include "data/Database.h"
#include "data/JetSqlLimits.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Textes.h"

#include <QDir>
#include <QHash>

// Text 830 gets the path as WinPath::shown gives it (%1) and the reason (%2).
QString MessageBase(const QString& Chemin, const QString& Raison)
{
    return TexteNumero(830).arg(WinPath::shown(Chemin), Raison);
}

namespace {

// A refused query: the clause of its code, the piece refused quoted (or the query's end),
// and where it stands.
QString RaisonRequete(int Numero, const DataError& Erreur)
{
    const auto cite = [](const QString& x) { return TexteNumero(3501).arg(x); };
    // Text 3501 quotes a piece. When the error carries no refused piece, text 3502 names the
    // query's end instead.
    const QString morceau = Erreur.detail.isEmpty() ? TexteNumero(3502) : cite(Erreur.detail);
    // Some clauses also name the sign the query lacks there (%2).
    QString texte = Erreur.wanted.isEmpty() ? TexteNumero(Numero).arg(morceau)
                                            : TexteNumero(Numero).arg(morceau, cite(Erreur.wanted));
    // A position is added through text 3500 only when at is above 0, and the sentence always ends
    // with a full stop.
    if (Erreur.at > 0)
        texte += TexteNumero(3500).arg(Erreur.at);
    return texte + u'.';
}

// What another workstation changed since a window loaded it: the record by its kind and
// its key, and that nothing was written over it. The contract keeps its own words.
QString RaisonConflit(const DataError& Erreur)
{
    const QString table = Erreur.detail.toLower();
    // The contract tables zaririon and detailoc have their own text 331, which gets only the key
    // held in wanted.
    if (table == u"zaririon" || table == u"detailoc")
        return TexteNumero(331).arg(Erreur.wanted);
    // Table names are compared in lower case. Both loan tables share 3946 and both stock tables
    // share 3950; any table not listed falls back to 3951.
    static const QHash<QString, int> sortes = {
        {QStringLiteral("client"), 3943},       {QStringLiteral("article"), 3944},
        {QStringLiteral("fichescours"), 3945},  {QStringLiteral("pretclient"), 3946},
        {QStringLiteral("detailpretclient"), 3946}, {QStringLiteral("fichemontage"), 3947},
        {QStringLiteral("resarticle"), 3948},   {QStringLiteral("hotel"), 3949},
        {QStringLiteral("stock"), 3950},        {QStringLiteral("detailstock"), 3950},
        {QStringLiteral("articledisponible"), 3952}, {QStringLiteral("fondcaisse"), 3953},
    };
    const QString sorte = TexteNumero(sortes.value(table, 3951));
    // at == 1 marks a record deleted since it was loaded (text 3941); otherwise the record was
    // changed (3940). Both texts take the kind and the key.
    return TexteNumero(Erreur.at == 1 ? 3941 : 3940).arg(sorte, Erreur.wanted);
}

}  // namespace

bool DemandeRecharge(const DataError& Erreur, const QString& Titre, const QString& Avant)
{
    // Only a record changed elsewhere gets the offer. Every other error returns false at once, so
    // the caller reports it another way.
    if (Erreur.code != DataCode::ChangedElsewhere)
        return false;
    const QString table = Erreur.detail.toLower();
    // The question follows the same split as RaisonConflit: 332 for the contract tables and 3942
    // for all others. A blank line separates the parts of the message.
    const int question = table == u"zaririon" || table == u"detailoc" ? 332 : 3942;
    const QString entre = QStringLiteral("\r\r");
    return dialogs().MsgBox((Avant.isEmpty() ? QString() : Avant + entre) + RaisonBase(Erreur) + entre + TexteNumero(question),
                            vbYesNo + vbQuestion, Titre)
           == vbYes;
}

bool ControleCharge(Database& Base, Transaction& T, const StoredState::Loaded& Charge,
                    const std::function<void()>& Recharge, const QString& Titre)
{
    DataError pourquoi;
    // A record deleted meanwhile is left to the window, which says so in its own words.
    if (Charge.check(Base, &pourquoi) || (pourquoi.code == DataCode::ChangedElsewhere && pourquoi.at == 1))
        return true;
    // Rolled back before either branch below opens its modal box.
    T.rollback();
    // Any other failure is only shown. A conflict reloads only when the clerk answers Yes and a
    // Recharge was given.
    if (pourquoi.code != DataCode::ChangedElsewhere)
        ErreurBase(pourquoi);
    else if (DemandeRecharge(pourquoi, Titre) && Recharge)
        Recharge();
    return false;
}

QString RaisonArchive(const SeasonArchives::Raison& Raison)
{
    using SeasonArchives::Defaut;
    // Ouverture already carries its reason as text and passes it unchanged; AutreVersion puts its
    // detail into text 3168.
    switch (Raison.defaut) {
    case Defaut::Aucun: return {};
    case Defaut::Illisible: return TexteNumero(3166);
    case Defaut::PasUneBase: return TexteNumero(3167);
    case Defaut::AutreVersion: return TexteNumero(3168).arg(Raison.detail);
    case Defaut::Ouverture: return Raison.detail;
    case Defaut::PasUneArchive: return TexteNumero(3169);
    }
    // Reached only for a defaut value outside the listed ones.
    return {};
}

QString MessageArchivesIgnorees(const QList<SeasonArchives::Ignoree>& Ignorees)
{
    if (Ignorees.isEmpty())
        return {};
    // Text 3170 heads the list, then one line per archive, "file : reason", each after a carriage
    // return.
    QString texte = TexteNumero(3170);
    for (const SeasonArchives::Ignoree& i : Ignorees)
        texte += QStringLiteral("\r%1 : %2").arg(i.fichier, RaisonArchive(i.raison));
    return texte;
}

QString EchecArchive(const QString& CheminWin, const SeasonArchives::Creation& Resultat)
{
    using SeasonArchives::Echec;
    // Each failure becomes the reason, which goes as %2 of text 3171 after the season file's shown
    // path. Structure passes its detail as the reason itself.
    QString pourquoi;
    switch (Resultat.echec) {
    case Echec::Aucun: return {};
    case Echec::HorsRacine: pourquoi = TexteNumero(3172); break;
    case Echec::Dossier: pourquoi = TexteNumero(3173).arg(WinPath::shown(Resultat.detail)); break;
    case Echec::Ecriture: pourquoi = TexteNumero(3174).arg(Resultat.detail); break;
    case Echec::Structure: pourquoi = Resultat.detail; break;
    case Echec::Existe: pourquoi = TexteNumero(3175); break;
    case Echec::Renommage: pourquoi = TexteNumero(3176); break;
    }
    return TexteNumero(3171).arg(WinPath::shown(CheminWin), pourquoi);
}

QString RaisonBase(const DataError& Erreur)
{
    // The file where it really lies on this machine.
    const QString fichier = QDir::toNativeSeparators(Erreur.path);
    // Each code chooses a numbered text. Most texts take the file with native separators, while
    // the server codes pass path as it stands.
    switch (Erreur.code) {
    case DataCode::None:
        return {};
    case DataCode::OutsideRoot:
        return TexteNumero(5).arg(fichier);
    case DataCode::NotFound:
        return TexteNumero(6).arg(fichier);
    case DataCode::CannotCreate:
        return TexteNumero(7).arg(fichier);
    case DataCode::EmptyFile:
        return TexteNumero(690).arg(fichier);
    case DataCode::NotADatabase:
        return TexteNumero(691).arg(fichier);
    case DataCode::NotRegularFile:
        return TexteNumero(3967).arg(fichier);
    case DataCode::OtherVersion:
        // detail holds two values split at ';': "4;5" gives %2 = 4 and %3 = 5.
        return TexteNumero(8).arg(fichier, Erreur.detail.section(u';', 0, 0), Erreur.detail.section(u';', 1, 1));
    case DataCode::OldWorkstation:
        return TexteNumero(692).arg(fichier);
    case DataCode::CannotOpen:
        return TexteNumero(115).arg(fichier, Erreur.detail);
    case DataCode::DiskFull:
        return TexteNumero(116).arg(fichier);
    case DataCode::Busy:
        return TexteNumero(117).arg(fichier);
    case DataCode::AccessDenied:
        return TexteNumero(119).arg(fichier);
    case DataCode::Damaged:
        return TexteNumero(120).arg(fichier);
    case DataCode::DiskIo:
        return TexteNumero(704).arg(fichier);
    case DataCode::Duplicate:
        return TexteNumero(705).arg(Erreur.detail);
    case DataCode::RecordGone:
        return TexteNumero(706);
    case DataCode::ChangedElsewhere:
        return RaisonConflit(Erreur);
    case DataCode::BadValue:
        return TexteNumero(707).arg(Erreur.detail);
    case DataCode::Closed:
        return TexteNumero(708).arg(fichier);
    case DataCode::InASave:
        return TexteNumero(709).arg(fichier);
    case DataCode::Engine:
        return TexteNumero(821).arg(fichier, Erreur.detail);
    case DataCode::Misuse:
        return TexteNumero(822).arg(fichier, Erreur.detail);
    case DataCode::ServerUnreachable:
        return TexteNumero(3870).arg(Erreur.path, Erreur.detail);
    case DataCode::ConnectionLost:
        return TexteNumero(3871).arg(Erreur.path);
    case DataCode::PasswordInConnection:
        // Here it is detail, not path, that gets native separators.
        return TexteNumero(3872).arg(Erreur.path, QDir::toNativeSeparators(Erreur.detail));
    case DataCode::PasswordFileUnsafe:
        return TexteNumero(3873).arg(fichier);
    case DataCode::ServerNeedsTls:
        return TexteNumero(3874).arg(Erreur.path, Erreur.detail);
    case DataCode::QueryExpected:
        return RaisonRequete(3503, Erreur);
    case DataCode::QueryFieldExpected:
        return RaisonRequete(3504, Erreur);
    case DataCode::QueryValueExpected:
        return RaisonRequete(3505, Erreur);
    case DataCode::QueryTableExpected:
        return RaisonRequete(3506, Erreur);
    case DataCode::QueryPatternExpected:
        return RaisonRequete(3507, Erreur);
    case DataCode::QueryComparisonExpected:
        return RaisonRequete(3508, Erreur);
    case DataCode::QueryUnexpected:
        // A text beyond the reader's limits: the limit is said.
        if (Erreur.wanted == QLatin1String(JetSql::kMarkTooLong))
            return TexteNumero(3633).arg(Erreur.detail).arg(JetSql::kMaxQueryLength) + u'.';
        if (Erreur.wanted == QLatin1String(JetSql::kMarkTooDeep))
            return TexteNumero(3634).arg(JetSql::kMaxNesting)
                   + (Erreur.at > 0 ? TexteNumero(3500).arg(Erreur.at) : QString()) + u'.';
        // Any other unexpected piece is reported like the other query errors.
        return RaisonRequete(3509, Erreur);
    case DataCode::QueryUnknownTable:
        return RaisonRequete(3510, Erreur);
    case DataCode::QueryUnknownField:
        return RaisonRequete(3511, Erreur);
    case DataCode::QueryAmbiguousField:
        return RaisonRequete(3512, Erreur);
    case DataCode::QueryTableNotListed:
        return RaisonRequete(3513, Erreur);
    case DataCode::QueryTableTwice:
        return RaisonRequete(3514, Erreur);
    case DataCode::QueryFunction:
        return RaisonRequete(3515, Erreur);
    case DataCode::QuerySubquery:
        return RaisonRequete(3516, Erreur);
    case DataCode::QueryComment:
        return RaisonRequete(3517, Erreur);
    case DataCode::QuerySemicolon:
        return RaisonRequete(3518, Erreur);
    case DataCode::QueryUnclosed:
        return RaisonRequete(3519, Erreur);
    case DataCode::QueryBadName:
        return RaisonRequete(3520, Erreur);
    case DataCode::QueryBadDate:
        return RaisonRequete(3521, Erreur);
    case DataCode::QueryBadNumber:
        return RaisonRequete(3522, Erreur);
    case DataCode::QueryBadCharacter:
        return RaisonRequete(3523, Erreur);
    case DataCode::CannotWrite:
        return TexteNumero(3530).arg(fichier);
    case DataCode::NoProgramFolder:
        return TexteNumero(3531).arg(fichier);
    case DataCode::DemoUnknownField:
        return TexteNumero(3532).arg(fichier, QString::number(Erreur.at), Erreur.detail);
    case DataCode::DemoExtraCell:
        return TexteNumero(3533).arg(fichier, QString::number(Erreur.at));
    case DataCode::DemoBadValue:
        return TexteNumero(3534).arg(fichier, QString::number(Erreur.at), Erreur.detail, Erreur.wanted);
    }
    // A code that the switch does not list ends here, with text 821 and the error's raw text.
    return TexteNumero(821).arg(fichier, Erreur.text);
}

std::shared_ptr<Database> OuvreBase(const QString& Chemin, const QString& Titre)
{
    QString raison;
    auto base = OuvreBase(Chemin, &raison);
    // The box appears only on failure; the base is returned either way, null included.
    if (!base)
        dialogs().MsgBox(MessageBase(Chemin, raison), vbCritical, Titre);
    return base;
}

std::shared_ptr<Database> OuvreBase(const QString& Chemin, QString* Raison)
{
    DataError erreur;
    auto base = Database::open(Chemin, &erreur);
    // *Raison is overwritten on every call, success included; RaisonBase gives "" for
    // DataCode::None.
    if (Raison)
        *Raison = RaisonBase(erreur);
    return base;
}

void ErreurBase(const QString& Raison)
{
    dialogs().MsgBox(Raison, vbCritical);
}

void ErreurBase(const DataError& Erreur)
{
    // The reason is built in the program's language, then shown in a box with no title.
    ErreurBase(RaisonBase(Erreur));
}
