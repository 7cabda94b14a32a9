#include "articles/FormInvArtLoc.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/FCT.h"
#include "core/Textes.h"

FormInvArtLoc::FormInvArtLoc(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(659));
    Label1 = new QLabel(this);
    ListeTypeArticle = new QListWidget(this);
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(this);
    LabelFichier = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListeTypeArticle);
    layout->addWidget(Command1);
    layout->addWidget(LabelFichier);
    layout->addWidget(Command2);
    auto* quitter = new QPushButton(TexteNumero(202), this);
    quitter->setObjectName(QStringLiteral("Quitter"));
    layout->addWidget(quitter);
    setFixedSize(360, 400);
    connect(quitter, &QPushButton::clicked, this, [this] { Unload(); });

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

QString FormInvArtLoc::FichierRapport(const QDate& jour)
{
    return QStringLiteral("c:\\userdat\\magasin\\zaririon\\InvArt") + jour.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(".txt");
}

void FormInvArtLoc::Form_Load()
{
    Label1->setText(TexteNumero(509));
    Command1->setText(TexteNumero(507));
    Command2->setText(TexteNumero(508));
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    // The types in order, one seek each in the types' index.
    Recordset rs(*db, JetSql::groupedValues(ArticleF::Table, ArticleF::Type));
    for (; !rs.eof(); rs.moveNext()) {
        auto* item = new QListWidgetItem(rs.fieldText(ArticleF::Type), ListeTypeArticle);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void FormInvArtLoc::Command1_Click()
{
    const QString chemin = dialogs().FileOpen(QString(), QString(), QString());
    if (!chemin.isEmpty())
        LabelFichier->setText(chemin);
}

void FormInvArtLoc::Command2_Click()
{
    bool coche = false;
    for (int i = 0; i < ListeTypeArticle->count(); ++i)
        coche = coche || ListeTypeArticle->item(i)->checkState() == Qt::Checked;
    if (!coche) {
        dialogs().MsgBox(TexteNumero(594), vbCritical + vbOKOnly);
        return;
    }
    if (LabelFichier->text().isEmpty()) {
        dialogs().MsgBox(TexteNumero(812), vbCritical + vbOKOnly);
        return;
    }
    const QString question = TexteNumero(591) + QLatin1Char('\r') + TexteNumero(592) + QStringLiteral("\r\r") +
                             TexteNumero(593);
    if (dialogs().MsgBox(question, vbYesNo + vbQuestion, QString()) == vbYes)
        InventaireArticles();
}

void FormInvArtLoc::InventaireArticles()
{
    const QString titre = TexteNumero(659);
    // The number list: the counted lines as read, then every number on a contract line.
    // Without the count every article of the types would look missing: no file, an
    // unreadable one or one without a number deletes nothing.
    if (LabelFichier->text().isEmpty()) {
        dialogs().MsgBox(TexteNumero(812), vbCritical, titre);
        return;
    }
    QStringList numeros;
    bool lu = false;
    // A number is the line without its surrounding blanks; a Windows line end (CR LF) or a
    // stray CR is no part of it, and blank lines count nothing. A file picked outside the
    // data root is read where it is.
    const QString local = WinPath::chosenFile(LabelFichier->text());
    const QString montre = QDir::toNativeSeparators(local.isEmpty() ? LabelFichier->text() : local);
    for (const QString& ligne : LegacyText::readLines(local, &lu))
        if (const QString numero = ligne.trimmed(); !numero.isEmpty())
            numeros << numero;
    if (!lu) {
        dialogs().MsgBox(TexteNumero(700).arg(montre), vbCritical, titre);
        return;
    }
    if (numeros.isEmpty()) {
        dialogs().MsgBox(TexteNumero(735) + montre,
                         vbCritical, titre);
        return;
    }
    auto db = OuvreBase(glb().GlbBase, titre);
    if (!db)
        return;
    // The rented articles and the articles of the types are read inside the transaction of
    // the deletion: an article another workstation rents out, renumbers or moves to another
    // type meanwhile is judged as it is stored.
    Transaction t(*db);
    if (!t.isActive()) {
        dialogs().MsgBox(RaisonBase(db->reason()), vbCritical, titre);
        return;
    }
    {
        Recordset rs(*db, Query(QStringLiteral("Select Article from DetaiLoc group by article")));
        for (; !rs.eof(); rs.moveNext())
            numeros << rs.fieldText(QStringLiteral("Article")).trimmed();
    }

    // Every ticked type is inventoried (an article has one type).
    QStringList types;
    QString marques;
    for (int i = 0; i < ListeTypeArticle->count(); ++i)
        if (ListeTypeArticle->item(i)->checkState() == Qt::Checked) {
            types << ListeTypeArticle->item(i)->text();
            marques += marques.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        }
    QVariantList valeurs;
    for (const QString& t : types)
        valeurs << t;
    Recordset rs(*db, Query(QStringLiteral("Select NumArticle, Marque, modele from Article where type in (%1)").arg(marques),
                            valeurs));
    if (!rs.isOpen()) {
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, titre);
        return;
    }

    std::vector<bool> trouve(size_t(numeros.size()), false);
    FichierExport rapport(QLatin1Char(';'));
    for (; !rs.eof(); rs.moveNext()) {
        const QString numero = rs.fieldText(ArticleF::NumArticle).trimmed();
        const qsizetype i = numeros.indexOf(numero);
        if (i >= 0) {
            trouve[size_t(i)] = true;
            continue;
        }
        rapport.ligne({QStringLiteral("Efface l'article"), numero, rs.fieldText(ArticleF::Marque).trimmed(),
                       rs.fieldText(ArticleF::Modele).trimmed()});
        if (!rs.remove()) {
            dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, titre);
            return;  // the transaction rolls back: no article is deleted
        }
    }
    for (qsizetype i = 0; i < numeros.size(); ++i)
        if (!trouve[size_t(i)])
            rapport.ligne({QStringLiteral("Article a ajouter dans la base"), numeros[i], QString(), QString()});
    // The report is the only trace of the deletions: it is written before they are kept.
    const QString fichier = FichierRapport(Date());
    if (!rapport.ecritOuDit(fichier, vbCritical, titre))
        return;
    if (!t.commit())
        dialogs().MsgBox(RaisonBase(db->reason()), vbCritical, titre);
}
