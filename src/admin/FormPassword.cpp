/*
 * Builds the manager-lock password dialog: a prompt, a masked entry box, an Ok button and a lock
 * button that stays hidden until setVerrouillable shows it. Ok hands the typed text to the main
 * window's reponseMotPasse, sets Valide and closes the window. The lock button sets Verrouiller
 * and closes it. Enter in the box acts like Ok, while Escape closes with neither flag set. The
 * caller reads the two flags after the window unloads to learn which of the three happened.
 */
#include "admin/FormPassword.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/FenetrePrincipale.h"
#include "core/Textes.h"

FormPassword::FormPassword(QWidget* parent) : Form(parent)
{
    // Named and worded in the program's language, like the menu item that opens it.
    setWindowTitle(TexteNumero(165).remove(QLatin1Char('&')));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(TexteNumero(3741), this);
    Label1->setWordWrap(true);
    Text1 = new QLineEdit(this);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
    Label1->setBuddy(Text1);
    Command1 = new QPushButton(TexteNumero(328), this);
    Command2 = new QPushButton(TexteNumero(3742), this);
    // Not auto-default, so giving the lock button focus does not let Enter trigger it instead of
    // Ok.
    Command2->setAutoDefault(false);
    Command2->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    auto* row = new QHBoxLayout;
    row->addWidget(Command2);
    row->addStretch();
    row->addWidget(Command1);
    layout->addLayout(row);
    setFixedSize(320, 120);

    connect(Command1, &QPushButton::clicked, this, &FormPassword::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormPassword::Command2_Click);
    // Enter in the box confirms like the button.
    routeKeys(Text1, [this](int& KeyCode, int) {
        if (KeyCode == Qt::Key_Return) {
            // Zeroing the code keeps the key from being handled any further.
            KeyCode = 0;
            Command1_Click();
        } else if (KeyCode == Qt::Key_Escape) {
            KeyCode = 0;
            Unload();  // closed without Ok: no attempt
        }
    });
}

void FormPassword::setVerrouillable(bool oui) { Command2->setVisible(oui); }

void FormPassword::Command1_Click()
{
    // The text is handed over before Valide is set and the window unloads, so the answer is
    // already in place when the caller sees Valide.
    principale().reponseMotPasse(Text1->text());
    Valide = true;
    Unload();
}

void FormPassword::Command2_Click()
{
    Verrouiller = true;
    Unload();
}
