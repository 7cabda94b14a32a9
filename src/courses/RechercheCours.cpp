/*
 * Search form for courses: the constructor lays out the fields and buttons, and Form_Load fills
 * both lists with an empty first entry that stands for no criterion. Ok turns each non-empty
 * criterion into a bound condition of a FichesCours query, leaves the query in GlbSqlCours and
 * closes. Quit closes and leaves GlbSqlCours unchanged. "Now" writes today's date into the day
 * field.
 */
#include "courses/RechercheCours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "courses/CoursCommun.h"
#include "data/DateSerial.h"
#include "data/tables/CourseTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace Cours;

RechercheCours::RechercheCours(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("RechercheCours"));
    setWindowTitle(TexteNumero(868));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(px(5400), px(3600));

    etiquette(this, "Label1", TexteNumero(233), 120, 180, 1200);
    TextNom = new QLineEdit(this);
    TextNom->setObjectName(QStringLiteral("TextNom"));
    place(TextNom, 1440, 180, 2400, 315);
    etiquette(this, "Label2", TexteNumero(35), 120, 600, 1200);
    TextDate = new QLineEdit(this);
    TextDate->setObjectName(QStringLiteral("TextDate"));
    place(TextDate, 1440, 600, 1400, 315);
    Command3 = bouton(this, "Command3", TexteNumero(869), 2940, 600, 900, 315);
    etiquette(this, "Label3", TexteNumero(685), 120, 1020, 1200);
    ComboMoniteur = liste(this, "ComboMoniteur", 1440, 1020, 2400);
    etiquette(this, "Label4", TexteNumero(870), 120, 1440, 1200);
    ComboTypeCours = liste(this, "ComboTypeCours", 1440, 1440, 2400);
    CheckPaye = new QCheckBox(TexteNumero(871), this);
    CheckPaye->setObjectName(QStringLiteral("CheckPaye"));
    place(CheckPaye, 1440, 1860, 2400, 255);
    Command1 = bouton(this, "Command1", TexteNumero(328), 1440, 2580, 1215, 495);
    Command2 = bouton(this, "Command2", TexteNumero(202), 2760, 2580, 1215, 495);

    connect(Command3, &QPushButton::clicked, this, &RechercheCours::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &RechercheCours::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RechercheCours::Command2_Click);
}

void RechercheCours::Form_Load()
{
    // The empty entry is selected first, so by default no instructor is required; Ok skips empty
    // text.
    ComboMoniteur->addItem(QString());
    ComboMoniteur->addItems(moniteurs());
    ComboMoniteur->setCurrentIndex(0);
    ComboTypeCours->addItem(QString());
    ComboTypeCours->addItems(entreesListe(TypeCoursF::Table));
    ComboTypeCours->setCurrentIndex(0);
}

// Writes today in the dd.MM.yyyy form that Ok reads back through DateSerial::fromText.
void RechercheCours::Command3_Click() { TextDate->setText(Date().toString(QStringLiteral("dd.MM.yyyy"))); }

void RechercheCours::Command1_Click()
{
    // Stays 0 when the field is empty, and 0 leaves out the day condition below.
    double jour = 0;
    if (!TextDate->text().isEmpty()) {
        bool ok = false;
        jour = DateSerial::fromText(TextDate->text(), &ok);
        if (!ok) {
            // The list keeps its query until the day reads as a date.
            dialogs().MsgBox(TexteNumero(720), vbExclamation);
            TextDate->setFocus();
            return;
        }
    }
    // Every text typed goes in as a bound value, quotes and all.
    Query q(QStringLiteral("Select DateFiche, nom, prenom, typecours, heureD, HeureF,DateDebut, DateFin from FichesCours"));
    const QString nom = TextNom->text();
    if (!nom.isEmpty())
        q.where(QStringLiteral("(nom between ? and ?)"), {nom + QStringLiteral("AA"), nom + QStringLiteral("ZZ")});
    if (jour > 0)
        q.where(QStringLiteral("(Datedebut <= ? and DateFin >= ?)"), {jour, jour});
    if (!ComboMoniteur->currentText().isEmpty())
        q.where(QStringLiteral("(Moniteur = ?)"), {ComboMoniteur->currentText()});
    if (!ComboTypeCours->currentText().isEmpty())
        q.where(QStringLiteral("typeCours = ?"), {ComboTypeCours->currentText()});
    if (CheckPaye->isChecked())
        q.where(QStringLiteral("DejaEncaisse < Prix"));
    // The query outlives the form in the globals; Quit never reaches this line.
    glb().GlbSqlCours = q;
    Unload();
}

void RechercheCours::Command2_Click() { Unload(); }
