#include "core/ReglagesMagasin.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/FCT.h"
#include "core/Globals.h"
#include "core/RaisonFichier.h"
#include "core/Textes.h"
#include "data/Database.h"
#include "data/MagasinServeur.h"
#include "platform/IniFileSave.h"
#include "platform/LegacyText.h"
#include "platform/SharedFile.h"
#include "platform/SysInfo.h"
#include "platform/WinPath.h"

namespace ReglagesMagasin {

namespace {

const QString kZaririon = QStringLiteral("c:\\userdat\\magasin\\zaririon\\");

// The keys of the main settings files that belong to the machine: its way to the server and
// its backup and update commands, its start language, its printers and what depends on the
// printer (dot-matrix mode, font factor, A4 paper, printing without a question, the receipt
// fonts and the drawer on its ticket printer), its till and shop numbers, and the count of
// wrong manager passwords typed at this counter. A section named without key is the machine's
// whole.
struct CleDuPoste {
    const char* section;
    const char* cle;
};
constexpr CleDuPoste kClesDuPoste[] = {
    {"BASEDONNEE", "Serveur"},
    {"BASEDONNEE", "Sauvegarde"},
    {"UPDATE", nullptr},
    {"PREFERENCES", "Langue"},
    {"CONFIGURATION", "ImprimanteLoc"},
    {"CONFIGURATION", "ImprimanteCaisse"},
    {"CONFIGURATION", "ImprimanteFicheMontage"},
    {"CONFIGURATION", "Matricielle"},
    {"CONFIGURATION", "ImpressionPageA4"},
    {"CONFIGURATION", "FacteurPolice"},
    {"CONFIGURATION", "ImpressionAuto"},
    {"IMPRESSIONFICHE", "Matricielle"},
    {"CAISSE", "NumCaisse"},
    {"CAISSE", "NumStock"},
    {"CAISSE", "PoliceTicket"},
    {"CAISSE", "PoliceTicketBig"},
    {"CAISSE", "OuvertureCaisse"},
    {"SERVICEPASS", "EchecsSuite"},
};

bool fichierPrincipal(const QString& nom)
{
    return nom.compare(QLatin1String("Zariri.INI"), Qt::CaseInsensitive) == 0
           || nom.compare(QLatin1String("TEST.INI"), Qt::CaseInsensitive) == 0;
}

QString repere(const QString& section, const QString& cle) { return section.toUpper() + u'\n' + cle.toUpper(); }

// Every key of a settings file as the profile reader gives it: each section's keys in the order
// they stand, the first of a key written twice.
QList<MagasinServeur::Cle> clesDuFichier(const Fichier& f)
{
    QList<MagasinServeur::Cle> cles;
    QString texte;
    if (!LegacyText::readFile(WinPath::toLocal(f.winPath), &texte))
        return cles;
    QString section;
    QSet<QString> vues;
    for (const QString& brute : LegacyText::splitLines(texte)) {
        const QString ligne = brute.trimmed();
        if (ligne.startsWith(u'[') && ligne.contains(u']')) {
            section = ligne.mid(1, ligne.indexOf(u']') - 1).trimmed();
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        if (section.isEmpty() || ligne.startsWith(u';') || egal <= 0)
            continue;
        const QString cle = ligne.left(egal).trimmed();
        const QString vu = repere(section, cle);
        if (vues.contains(vu) || cleDuPoste(f.nom, section, cle))
            continue;
        vues.insert(vu);
        QString valeur = ligne.mid(egal + 1).trimmed();
        if (valeur.size() >= 2 && valeur.startsWith(u'"') && valeur.endsWith(u'"'))
            valeur = valeur.mid(1, valeur.size() - 2);
        cles.append({f.nom, section, cle, valeur.left(254)});
    }
    return cles;
}

// The shop's keys of a settings file by section and key, read once.
QHash<QString, QString> valeursDuFichier(const Fichier& f)
{
    QHash<QString, QString> l;
    for (const MagasinServeur::Cle& c : clesDuFichier(f))
        l.insert(repere(c.section, c.cle), c.valeur);
    return l;
}

DataError erreurEcriture(const QString& local, const FileWrite::Failure& pourquoi)
{
    return DataError(DataCode::CannotWrite, RaisonFichier(pourquoi), local);
}

}  // namespace

QList<Fichier> fichiers()
{
    const Globals& g = glb();
    const QString prog = g.GlbEmplacementProgramme;
    QList<Fichier> l;
    for (const char* nom : {"Zariri.INI", "TEST.INI"})
        l.append({QString::fromLatin1(nom), prog + u'\\' + QString::fromLatin1(nom), true});
    // The label and language files key by key: a text the program's next version adds to its
    // shipped file stays, a text the shop reworded reads so on every machine.
    for (const char* nom : {"impFrn.txt", "impAll.txt", "impAng.txt", "impIta.txt", "francais.txt", "Allemand.txt",
                            "Anglais.txt"})
        l.append({QString::fromLatin1(nom), kZaririon + QString::fromLatin1(nom), true});
    for (const char* nom : {"Stock.ini", "Facture.ini"})
        l.append({QString::fromLatin1(nom), QString::fromLatin1(nom), true});
    for (const char* nom : {"Typepai.dat", "pays.dat", "marques.dat", "type.dat", "prenom.dat", "Provenances.dat",
                            "Activites.dat"})
        l.append({QString::fromLatin1(nom), prog + u'\\' + QString::fromLatin1(nom), false});
    if (!g.GlbFichierMoniteur.isEmpty())
        l.append({QStringLiteral("Moniteurs"), g.GlbFichierMoniteur, false});
    return l;
}

QString nomDuMagasin(const QString& winPath, bool* parCles)
{
    const QString local = WinPath::toLocal(winPath);
    if (local.isEmpty())
        return {};
    const QString canon = QFileInfo(local).absoluteFilePath();
    for (const Fichier& f : fichiers()) {
        const QString l = WinPath::toLocal(f.winPath);
        if (!l.isEmpty() && QFileInfo(l).absoluteFilePath().compare(canon, Qt::CaseInsensitive) == 0) {
            if (parCles)
                *parCles = f.parCles;
            return f.nom;
        }
    }
    return {};
}

bool cleDuPoste(const QString& nomFichier, const QString& section, const QString& cle)
{
    bool duMagasin = false;
    for (const Fichier& f : fichiers())
        if (f.parCles && f.nom.compare(nomFichier, Qt::CaseInsensitive) == 0)
            duMagasin = true;
    if (!duMagasin)
        return true;
    if (!fichierPrincipal(nomFichier))
        return false;
    for (const CleDuPoste& c : kClesDuPoste)
        if (section.compare(QLatin1String(c.section), Qt::CaseInsensitive) == 0
            && (!c.cle || cle.compare(QLatin1String(c.cle), Qt::CaseInsensitive) == 0))
            return true;
    return false;
}

bool surServeur() { return !glb().GlbServeur.isEmpty() && !Database::server().isEmpty(); }

DataError publie()
{
    DataError pourquoi;
    auto db = MagasinServeur::ouvre(true, &pourquoi);
    if (!db)
        return pourquoi;
    Transaction tx(*db);
    if (!tx.isActive())
        return db->reason();
    QList<MagasinServeur::Cle> cles;
    QList<MagasinServeur::Fichier> entiers;
    if (!MagasinServeur::cles(*db, &cles, &pourquoi) || !MagasinServeur::fichiers(*db, &entiers, &pourquoi))
        return pourquoi;
    QSet<QString> tenus;
    for (const MagasinServeur::Cle& c : std::as_const(cles))
        tenus.insert(c.fichier.toLower());
    for (const MagasinServeur::Fichier& f : std::as_const(entiers))
        tenus.insert(f.nom.toLower());
    for (const Fichier& f : fichiers()) {
        const QString local = WinPath::toLocal(f.winPath);
        if (tenus.contains(f.nom.toLower()) || local.isEmpty() || !QFileInfo(local).isFile())
            continue;
        if (f.parCles) {
            QList<MagasinServeur::Changement> nouvelles;
            for (const MagasinServeur::Cle& c : clesDuFichier(f))
                nouvelles.append({c.fichier, c.section, c.cle, QString(), c.valeur});
            QStringList conflits;
            if (!MagasinServeur::ecritCles(*db, nouvelles, &conflits, &pourquoi))
                return pourquoi;
        } else {
            QString texte;
            LegacyText::readFile(local, &texte);
            if (!MagasinServeur::ecritFichier(*db, f.nom, texte, &pourquoi))
                return pourquoi;
        }
    }
    if (!tx.commit())
        return db->reason();
    // Its till, unless another machine has that number (which it then shares until the shop
    // gives one of them another).
    const int caisse = IniFile::readProfileString(glb().GlbEmplacementProgramme + QStringLiteral("\\Zariri.INI"),
                                                  QStringLiteral("CAISSE"), QStringLiteral("NumCaisse"))
                           .trimmed()
                           .toInt();
    QList<MagasinServeur::Poste> postes;
    if (!MagasinServeur::postes(*db, &postes, &pourquoi))
        return pourquoi;
    const bool connue = std::any_of(postes.cbegin(), postes.cend(), [&](const MagasinServeur::Poste& p) {
        return p.caisse == caisse;
    });
    bool prise = false;
    if (caisse > 0 && !connue && MagasinServeur::prendCaisse(*db, caisse, SysInfo::ceProcessus().poste, &prise, &pourquoi) < 0)
        return pourquoi;
    return {};
}

DataError copieLocale(QString* fichierEnEchec)
{
    DataError pourquoi;
    auto db = MagasinServeur::ouvre(false, &pourquoi);
    if (!db)
        return pourquoi;
    QList<MagasinServeur::Cle> cles;
    QList<MagasinServeur::Fichier> entiers;
    if (!MagasinServeur::cles(*db, &cles, &pourquoi) || !MagasinServeur::fichiers(*db, &entiers, &pourquoi))
        return pourquoi;
    QHash<QString, QString> contenus;
    for (const MagasinServeur::Fichier& f : std::as_const(entiers))
        contenus.insert(f.nom.toLower(), f.contenu);
    for (const Fichier& f : fichiers()) {
        const QString local = WinPath::toLocal(f.winPath);
        if (local.isEmpty())
            continue;
        FileWrite::Failure echec;
        if (f.parCles) {
            // Only the keys that differ, each against the copy as it is now: the machine's own keys
            // and any key the server does not hold stay as they are.
            IniFile::FileChanges fc{f.winPath, {}};
            const QHash<QString, QString> ici = valeursDuFichier(f);
            for (const MagasinServeur::Cle& c : std::as_const(cles)) {
                if (c.fichier.compare(f.nom, Qt::CaseInsensitive) != 0 || cleDuPoste(f.nom, c.section, c.cle))
                    continue;
                // The file read once; the settings' own reader for a key that seems to differ.
                if (ici.value(repere(c.section, c.cle)) == c.valeur)
                    continue;
                const QString lue = IniFile::readProfileString(f.winPath, c.section, c.cle);
                if (lue != c.valeur)
                    fc.changes.append({c.section, c.cle, lue, c.valeur});
            }
            if (fc.changes.isEmpty())
                continue;
            QStringList conflits;
            QString enEchec;
            if (IniFile::mergeProfileFiles({fc}, &conflits, &enEchec, &echec))
                continue;
            if (echec.isNull())
                continue;  // changed on this machine meanwhile: the next reading takes it up
        } else {
            const auto it = contenus.constFind(f.nom.toLower());
            if (it == contenus.constEnd())
                continue;
            const QByteArray voulu = LegacyText::encodeCp1252(*it);
            if (SharedFile::mergeFiles({{local, [&](const QByteArray* maintenant, QByteArray* sortie) {
                                              if (!maintenant || *maintenant != voulu)
                                                  *sortie = voulu;
                                              return true;
                                          }}},
                                       &echec))
                continue;
        }
        if (fichierEnEchec)
            *fichierEnEchec = f.winPath;
        return erreurEcriture(local, echec);
    }
    return {};
}

bool enregistreCles(const QList<IniFile::FileChanges>& changes, bool* ok, QStringList* conflits, QString* raison,
                    QString* fichierEnEchec)
{
    *ok = false;
    conflits->clear();
    raison->clear();
    if (!surServeur())
        return false;
    QList<MagasinServeur::Changement> duMagasin;
    for (const IniFile::FileChanges& fc : changes) {
        const QString nom = nomDuMagasin(fc.winFile);
        if (nom.isEmpty())
            continue;
        for (const IniFile::Change& c : fc.changes)
            if (!cleDuPoste(nom, c.section, c.key))
                duMagasin.append({nom, c.section, c.key, c.loaded, c.value});
    }
    if (duMagasin.isEmpty())
        return false;
    DataError pourquoi;
    auto db = MagasinServeur::ouvre(false, &pourquoi);
    const auto echec = [&](const DataError& why) {
        *raison = RaisonBase(why);
        return true;
    };
    if (!db)
        return echec(pourquoi);
    Transaction tx(*db);
    if (!tx.isActive())
        return echec(db->reason());
    if (!MagasinServeur::ecritCles(*db, duMagasin, conflits, &pourquoi))
        return echec(pourquoi);
    if (!conflits->isEmpty()) {
        tx.rollback();
        // The copy shows what the other machine stored, for the window's reload.
        copieLocale();
        return true;
    }
    // The server holds the shop's keys; the local copy takes them over what it has now, so a copy
    // behind the server's never refuses what the server took.
    QList<IniFile::FileChanges> locales;
    for (const IniFile::FileChanges& fc : changes) {
        const QString nom = nomDuMagasin(fc.winFile);
        IniFile::FileChanges l{fc.winFile, {}};
        for (const IniFile::Change& c : fc.changes) {
            const bool magasin = !nom.isEmpty() && !cleDuPoste(nom, c.section, c.key);
            l.changes.append({c.section, c.key,
                              magasin ? IniFile::readProfileString(fc.winFile, c.section, c.key) : c.loaded, c.value});
        }
        locales << l;
    }
    FileWrite::Failure echecFichier;
    if (!IniFile::mergeProfileFiles(locales, conflits, fichierEnEchec, &echecFichier)) {
        if (!echecFichier.isNull())
            *raison = RaisonFichier(echecFichier);
        return true;
    }
    if (!tx.commit())
        return echec(db->reason());
    *ok = true;
    return true;
}

bool ecritCles(const QString& winFile, const QList<IniFile::Entry>& entries, bool* ok)
{
    *ok = false;
    const QString nom = nomDuMagasin(winFile);
    if (!surServeur() || nom.isEmpty())
        return false;
    // Compared with what the server holds just now: set anew, whatever it held.
    DataError pourquoi;
    QList<MagasinServeur::Cle> stockees;
    auto db = MagasinServeur::ouvre(false, &pourquoi);
    if (!db || !MagasinServeur::cles(*db, &stockees, &pourquoi))
        return true;
    IniFile::FileChanges fc{winFile, {}};
    for (const IniFile::Entry& e : entries) {
        QString avant = IniFile::readProfileString(winFile, e.section, e.key);
        if (!cleDuPoste(nom, e.section, e.key)) {
            avant.clear();
            for (const MagasinServeur::Cle& c : std::as_const(stockees))
                if (c.fichier.compare(nom, Qt::CaseInsensitive) == 0 && c.section.compare(e.section, Qt::CaseInsensitive) == 0
                    && c.cle.compare(e.key, Qt::CaseInsensitive) == 0)
                    avant = c.valeur;
        }
        fc.changes.append({e.section, e.key, avant, e.value});
    }
    QStringList conflits;
    QString raison, enEchec;
    // No key of the shop among them: the machine's own file alone, the caller's usual way.
    return enregistreCles({fc}, ok, &conflits, &raison, &enEchec);
}

bool changeCaisse(const QString& winFile, const QString& avant, const QString& apres, QString* refus)
{
    refus->clear();
    if (!surServeur() || apres.trimmed() == avant.trimmed())
        return true;
    bool nombre = false;
    const int nouvelle = apres.trimmed().toInt(&nombre);
    if (!nombre || nouvelle <= 0) {
        *refus = TexteNumero(3779).arg(apres.trimmed());
        return false;
    }
    // The number the shop knows for this machine is the one of its live settings; the test
    // settings' number is only checked against the other machines'.
    const QString live = glb().GlbEmplacementProgramme + QStringLiteral("\\Zariri.INI");
    const int actuelle =
        IniFile::readProfileString(live, QStringLiteral("CAISSE"), QStringLiteral("NumCaisse")).trimmed().toInt();
    const bool inscrit = QFileInfo(WinPath::toLocal(winFile)).absoluteFilePath().compare(
                             QFileInfo(WinPath::toLocal(live)).absoluteFilePath(), Qt::CaseInsensitive)
                         == 0;
    DataError pourquoi;
    QString qui;
    auto db = MagasinServeur::ouvre(true, &pourquoi);
    const int fait = db ? MagasinServeur::changeCaisse(*db, actuelle, nouvelle, SysInfo::ceProcessus().poste, inscrit, &qui,
                                                       &pourquoi)
                        : -1;
    if (fait == 0)
        *refus = TexteNumero(3778).arg(nouvelle).arg(qui);
    else if (fait < 0)
        *refus = TexteNumero(718).arg(RaisonBase(pourquoi));
    return fait > 0;
}

bool fusionneFichier(const QString& winPath, const std::function<bool(const QByteArray* now, QByteArray* out)>& fusion,
                     bool* ok, QString* raison)
{
    *ok = false;
    raison->clear();
    bool parCles = true;
    const QString nom = nomDuMagasin(winPath, &parCles);
    if (!surServeur() || nom.isEmpty() || parCles)
        return false;
    DataError pourquoi;
    auto db = MagasinServeur::ouvre(false, &pourquoi);
    if (!db) {
        *raison = RaisonBase(pourquoi);
        return true;
    }
    Transaction tx(*db);
    if (!tx.isActive()) {
        *raison = RaisonBase(db->reason());
        return true;
    }
    // The shop's list as the server has it; one the server does not hold yet is this machine's.
    QString texte;
    QByteArray maintenant;
    bool present = MagasinServeur::fichier(*db, nom, &texte, &pourquoi);
    if (!pourquoi.isNull()) {
        *raison = RaisonBase(pourquoi);
        return true;
    }
    if (present) {
        maintenant = LegacyText::encodeCp1252(texte);
    } else {
        QFile f(WinPath::toLocal(winPath));
        if (f.open(QIODevice::ReadOnly)) {
            maintenant = f.readAll();
            present = true;
        }
    }
    QByteArray sortie;
    if (!fusion(present ? &maintenant : nullptr, &sortie)) {
        tx.rollback();
        copieLocale();
        return true;
    }
    const bool change = !sortie.isNull();
    if (!change) {
        *ok = true;  // nothing to change: the copy is made the server's where it is not
        if (!present)
            return true;
        sortie = maintenant;
    }
    if (change && !MagasinServeur::ecritFichier(*db, nom, LegacyText::decode(sortie), &pourquoi)) {
        *raison = RaisonBase(pourquoi);
        return true;
    }
    FileWrite::Failure echecFichier;
    if (!SharedFile::mergeFiles({{WinPath::toLocal(winPath), [&](const QByteArray* ici, QByteArray* out) {
                                      if (!ici || *ici != sortie)
                                          *out = sortie;
                                      return true;
                                  }}},
                                &echecFichier)) {
        *raison = RaisonFichier(echecFichier);
        return true;
    }
    if (!tx.commit()) {
        *raison = RaisonBase(db->reason());
        return true;
    }
    *ok = true;
    return true;
}

}  // namespace ReglagesMagasin
