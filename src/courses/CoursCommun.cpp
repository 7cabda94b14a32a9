/*
 * Implements the helpers every course window calls: a query for the sheets keyed near a given
 * date-time, the quarter-hour label of a list position, the entries of the four pick tables read
 * from the article database, and the lines of the instructor list file. It also builds a path in
 * the fixed course folder, formats amounts, and makes buttons and labels placed in twips.
 */
#include "courses/CoursCommun.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/CourseTables.h"
#include "platform/Dialogs.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"

namespace Cours {

Query requeteFiche(double cle, double tolerance)
{
    // A range rather than an equality, since the key is a day number with a time fraction: a sheet
    // matches when DateFiche lies within tolerance of cle on either side; kToleranceChargement,
    // 0.00005 day, is about 4.3 seconds.
    return Query(QStringLiteral("Select * from FichesCours"))
        .where(QStringLiteral("DateFiche between ? and ?"), {cle - tolerance, cle + tolerance});
}

QString libelleHeure(int index)
{
    // Built on the first call and then kept, so each later call only checks the range and indexes.
    static const QStringList labels = HeuresQuart();
    return index >= 0 && index < labels.size() ? labels[index] : QString();
}

QStringList entreesListe(const QString& table)
{
    QStringList entrees;
    // Only the four pick tables of the course sheet come here, named by code.
    static const QStringList connues{TypeCoursF::Table, LanguesF::Table, NiveauF::Table, RendezvousF::Table};
    // The table name is pasted into the SQL text, so only names in this fixed list get through;
    // any other gives an empty list without touching the database.
    if (!connues.contains(table))
        return entrees;
    auto db = OuvreBase(glb().GlbBaseDonneearticle);
    if (!db)
        return entrees;
    Recordset rs(*db, Query(QStringLiteral("Select * from %1").arg(table)).orderBy(table));
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return entrees;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // A row with a single field still adds an empty entry, so the list keeps one entry per
        // row, in the table's order.
        const QVariant v = rs.fieldCount() > 1 ? rs.field(1) : QVariant();
        entrees << (v.isNull() ? QString() : v.toString());
    }
    return entrees;
}

QStringList moniteurs()
{
    const QString fichier = glb().GlbFichierMoniteur;
    if (fichier.trimmed().isEmpty())
        return {};
    // A list file not (yet) made leaves the instructor to be typed.
    const QString local = WinPath::toLocal(fichier);
    return local.isEmpty() ? QStringList() : LegacyText::readLines(local);
}

QString fichierZaririon(const QString& nom) { return QStringLiteral("c:\\userdat\\magasin\\zaririon\\") + nom; }

QString montant(double valeur) { return FormateMontant(valeur); }

QPushButton* bouton(QWidget* parent, const char* name, const QString& caption, int x, int y, int width,
                    int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Neither auto-default nor default, so the Enter key typed in a field of the window presses
    // none of these buttons.
    b->setAutoDefault(false);
    b->setDefault(false);
    place(b, x, y, width, height);
    return b;
}

QLabel* etiquette(QWidget* parent, const char* name, const QString& caption, int x, int y, int width, int height)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    place(l, x, y, width, height);
    return l;
}

}  // namespace Cours
