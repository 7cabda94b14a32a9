/*
 * Builds the reservation search window and turns its filled fields into the reservation list's
 * query. The constructor lays out three labelled fields and two buttons, and Form_Load puts
 * today's date into the date field. OK adds one condition for each non-empty field, stores the
 * query only when at least one was added, then closes. An unreadable date keeps the window open.
 */
#include "rentals/RechercheResArticle.h"

#include <cmath>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/DateSerial.h"
#include "data/Query.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "platform/Twips.h"

namespace {
using Twips::px;
using Twips::place;
}  // namespace

RechercheResArticle::RechercheResArticle(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("RechercheResArticle"));
    setWindowTitle(TexteNumero(911));
    resize(px(4600), px(2300));
    // Each label sits 30 twips below its field's top, at x 120, with the field at x 1400; the rows
    // are 420 twips apart.
    auto ligne = [this](QLabel*& l, QLineEdit*& e, const char* label, const char* nom, const QString& texte, int y) {
        l = new QLabel(texte, this);
        l->setObjectName(QString::fromLatin1(label));
        place(l, 120, y + 30, 1200, 285);
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        place(e, 1400, y, 3000, 285);
    };
    ligne(LabelArticle, TextArticle, "LabelArticle", "TextArticle", TexteNumero(23), 150);
    ligne(LabelNom, TextNom, "LabelNom", "TextNom", TexteNumero(233), 570);
    ligne(LabelDate, TextDate, "LabelDate", "TextDate", TexteNumero(974), 990);
    Command1 = new QPushButton(TexteNumero(328), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    place(Command1, 1400, 1500, 1215, 495);
    Command2 = new QPushButton(QLatin1Char('&') + TexteNumero(322), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    place(Command2, 2700, 1500, 1215, 495);
    connect(Command1, &QPushButton::clicked, this, &RechercheResArticle::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RechercheResArticle::Command2_Click);
}

void RechercheResArticle::Form_Load()
{
    TextDate->setText(Date().toString(QStringLiteral("dd.MM.yyyy")));
}

void RechercheResArticle::Command1_Click()
{
    // The criteria in the order article, date, name; the texts as typed, without trimming.
    const QString article = TextArticle->text();
    const QString date = TextDate->text();
    const QString nom = TextNom->text();
    Query q(QStringLiteral("Select cle, DateDu, DateAu, nom, article1, description from resarticle"));
    if (!article.isEmpty())
        q.whereLike(QStringLiteral("article1"), QLatin1Char('*') + article + QLatin1Char('*'));
    if (!date.isEmpty()) {
        bool ok = false;
        const double jour = DateSerial::fromText(date.trimmed(), &ok);
        // A date that does not parse shows a message, puts focus back on the field and leaves both
        // the stored query and the window as they were.
        if (!ok) {
            dialogs().MsgBox(TexteNumero(754), vbExclamation, TexteNumero(911));
            TextDate->setFocus();
            return;
        }
        // The floor drops any fraction of the day, so the condition keeps reservations whose end
        // is strictly later than the start of that day.
        q.where(QStringLiteral("dateau > ?"), {std::floor(jour)});
    }
    if (!nom.isEmpty())
        q.whereLike(QStringLiteral("nom"), QLatin1Char('*') + nom + QLatin1Char('*'));
    // With every field empty, the previously stored query is kept unchanged.
    if (q.hasWhere())
        glb().GlbSqlPrereservation = q;
    Unload();
}

void RechercheResArticle::Command2_Click() { Unload(); }
