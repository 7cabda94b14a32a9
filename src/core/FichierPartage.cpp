/*
 * Saves a window's edits of shared settings keys and pick lists by merging only the clerk's
 * changes into the file's current content. Reglages records each key's file value and shown value
 * at load; enregistre sends only the keys that changed, to the shop's server store when
 * ReglagesMagasin takes them, otherwise to the local INI merge. EnregistreListe and CreeListe
 * build one merge callback that either the server path or SharedFile::mergeFiles calls with the
 * current bytes. Refusals and write failures end in a message and false, with an offer to reload
 * on conflicts.
 */
#include "core/FichierPartage.h"

#include <algorithm>

#include <QHash>

#include "core/ElementsListe.h"
#include "core/ReglagesMagasin.h"
#include "core/RaisonFichier.h"
#include "core/Textes.h"
#include "core/WholeFile.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "platform/SharedFile.h"
#include "platform/WinPath.h"

namespace FichierPartage {

namespace {

// Message 701 names the file as shown to the user, with the reason of the write failure.
void ditEchec(const QString& winPath, const FileWrite::Failure& echec)
{
    dialogs().MsgBox(TexteNumero(701).arg(WinPath::shown(winPath), RaisonFichier(echec)), vbExclamation);
}

bool ditRaison(const QString& winPath, const QString& raison)
{
    dialogs().MsgBox(TexteNumero(701).arg(WinPath::shown(winPath), raison), vbExclamation);
    return false;
}

QByteArray texteListe(const QStringList& elements)
{
    QByteArray data("");  // an empty list is an empty file, still written
    for (const QString& e : elements)
        data += LegacyText::encodeCp1252(LigneElementListe(e)) + "\r\n";
    return data;
}

// A save that did not write: the write's own reason, or the entries changed on another
// workstation too, with the offer to show the file as it is now. Always false.
bool ditRefus(const QString& winPath, const FileWrite::Failure& pourquoi, const QStringList& conflits,
              const std::function<void()>& recharge, const QString& titre)
{
    // A write failure is reported as such; with no failure the refusal is a conflict, and the
    // reload runs only when the clerk answers yes and a reload was given.
    if (!pourquoi.isNull())
        ditEchec(winPath, pourquoi);
    else if (DemandeRecharge(winPath, conflits, titre) && recharge)
        recharge();
    return false;
}
}  // namespace

bool DemandeRecharge(const QString& winPath, const QStringList& changes, const QString& titre)
{
    // Two CRs put a blank line between the list of changed entries and the reload question.
    const QString entre = QStringLiteral("\r\r");
    return dialogs().MsgBox(TexteNumero(3300).arg(WinPath::shown(winPath), changes.join(QStringLiteral(", "))) + entre +
                                TexteNumero(3942),
                            vbYesNo + vbQuestion, titre)
           == vbYes;
}

void Reglages::charge(const QList<IniFile::FileEntries>& affiche)
{
    // Each shown key is stored with what its file holds now and what the window shows; enregistre
    // compares against these two values.
    m_charges.clear();
    for (const IniFile::FileEntries& f : affiche)
        for (const IniFile::Entry& e : f.entries)
            m_charges.append({f.winFile, e.section, e.key, IniFile::readProfileString(f.winFile, e.section, e.key), e.value});
}

bool Reglages::enregistre(const QList<IniFile::FileEntries>& affiche, const std::function<void()>& recharge,
                          const QString& titre)
{
    QList<IniFile::FileChanges> changes;
    for (const IniFile::FileEntries& f : affiche) {
        IniFile::FileChanges fc{f.winFile, {}};
        // A key not recorded at load is sent with the file's current value as its old value. A
        // recorded key whose shown value differs is sent with the value the file held at load.
        for (const IniFile::Entry& e : f.entries) {
            // Keys match on the same file name, with section and key compared ignoring letter
            // case.
            const auto trouve = std::find_if(m_charges.cbegin(), m_charges.cend(), [&](const Cle& c) {
                return c.fichier == f.winFile && c.section.compare(e.section, Qt::CaseInsensitive) == 0
                       && c.cle.compare(e.key, Qt::CaseInsensitive) == 0;
            });
            // A key shown as it was loaded is not the clerk's change: what the file holds stays.
            if (trouve == m_charges.cend())
                fc.changes.append({e.section, e.key, IniFile::readProfileString(f.winFile, e.section, e.key), e.value});
            else if (trouve->affichee != e.value)
                fc.changes.append({e.section, e.key, trouve->fichierValeur, e.value});
        }
        // A file with no changed key still goes into the list.
        changes << fc;
    }
    QStringList conflits;
    QString enEchec;
    FileWrite::Failure pourquoi;
    // The shop's keys of a machine that shares its shop's settings through the server are
    // compared with the server's and stored there, with the local files in the same save.
    bool ecrit = false;
    QString raison;
    // When ReglagesMagasin takes the save, the local merge is skipped. ecrit false then means
    // refused: a reason gives message 701, otherwise the conflict question follows.
    if (ReglagesMagasin::enregistreCles(changes, &ecrit, &conflits, &raison, &enEchec)) {
        if (!ecrit) {
            if (!raison.isEmpty())
                return ditRaison(enEchec.isEmpty() ? changes.value(0).winFile : enEchec, raison);
            return ditRefus(enEchec.isEmpty() ? changes.value(0).winFile : enEchec, {}, conflits, recharge, titre);
        }
    } else if (!IniFile::mergeProfileFiles(changes, &conflits, &enEchec, &pourquoi)) {
        return ditRefus(enEchec, pourquoi, conflits, recharge, titre);
    }
    // What was saved becomes the new loaded state, so the next save compares against it.
    charge(affiche);
    return true;
}

bool EnregistreListe(const QString& winPath, const QStringList& charges, const QStringList& voulus,
                     const std::function<QStringList(const QString& texte)>& elements,
                     const std::function<void()>& recharge, const QString& titre)
{
    // Items are counted rather than kept as sets, so an item listed twice keeps both. avant counts
    // the loaded items, apres the wanted ones.
    QHash<QString, int> avant, apres;
    for (const QString& e : charges)
        ++avant[e];
    for (const QString& e : voulus)
        ++apres[e];
    QStringList conflits;
    const auto fusion = [&](const QByteArray* maintenant, QByteArray* sortie) {
        QStringList liste = maintenant ? elements(LegacyText::decode(*maintenant)) : QStringList();
        QHash<QString, int> ici;
        for (const QString& e : std::as_const(liste))
            ++ici[e];
        // Every item kept or added, plus each loaded item that the clerk dropped entirely.
        QStringList cles = apres.keys();
        for (auto it = avant.cbegin(); it != avant.cend(); ++it)
            if (!apres.contains(it.key()))
                cles << it.key();
        for (const QString& e : std::as_const(cles)) {
            // Example: an item loaded once (a=1), removed by the clerk (v=0) and still once in the
            // file (n=1) is removed. Had another workstation removed it too (n=0), n≠a makes it a
            // conflict.
            const int a = avant.value(e), v = apres.value(e), n = ici.value(e);
            if (v == a)
                continue;  // not the clerk's change: as the file has it now
            if (n != a) {
                conflits << e;
                continue;
            }
            // Last occurrences are removed, or copies appended, until the file's count equals the
            // wanted count.
            for (int k = n; k > v; --k)
                liste.removeAt(liste.lastIndexOf(e));
            for (int k = n; k < v; ++k)
                liste << e;
        }
        // Any conflict refuses the whole merge, so nothing is written.
        if (!conflits.isEmpty())
            return false;
        // A stable sort keeps items that differ only in letter case in their current order.
        std::stable_sort(liste.begin(), liste.end(),
                         [](const QString& x, const QString& y) { return QString::compare(x, y, Qt::CaseInsensitive) < 0; });
        *sortie = texteListe(liste);
        return true;
    };
    FileWrite::Failure pourquoi;
    // A pick list of a shop that shares its lists through the server merges into the server's.
    bool ecrit = false;
    QString raison;
    // The same merge callback serves both paths; conflits is filled by whichever path calls it.
    if (ReglagesMagasin::fusionneFichier(winPath, fusion, &ecrit, &raison)) {
        if (ecrit)
            return true;
        if (!raison.isEmpty())
            return ditRaison(winPath, raison);
        return ditRefus(winPath, {}, conflits, recharge, titre);
    }
    if (SharedFile::mergeFiles({{WinPath::toLocal(winPath), fusion}}, &pourquoi))
        return true;
    return ditRefus(winPath, pourquoi, conflits, recharge, titre);
}

bool CreeListe(const QString& winPath, const QString& element, QString* raison)
{
    FileWrite::Failure pourquoi;
    const auto cree = [&](const QByteArray* maintenant, QByteArray* sortie) {
        // Only a missing file gets content; when the file exists, sortie is left untouched.
        if (!maintenant)
            *sortie = texteListe({element});
        return true;
    };
    bool ecrit = false;
    QString raisonServeur;
    if (ReglagesMagasin::fusionneFichier(winPath, cree, &ecrit, &raisonServeur)) {
        // raison is optional; it is filled only when nothing was written, with the server's reason
        // or the local write's.
        if (!ecrit && raison)
            *raison = raisonServeur;
        return ecrit;
    }
    const bool ok = SharedFile::mergeFiles({{WinPath::toLocal(winPath), cree}}, &pourquoi);
    if (!ok && raison)
        *raison = RaisonFichier(pourquoi);
    return ok;
}

}  // namespace FichierPartage
