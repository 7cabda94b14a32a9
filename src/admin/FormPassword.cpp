#include "admin/FormPassword.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/FenetrePrincipale.h"
#include "core/Textes.h"

FormPassword::FormPassword(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(648));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Text1 = new QLineEdit(this);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
    Command1 = new QPushButton(TexteNumero(328), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Command1);
    layout->addLayout(row);
    setFixedSize(240, 90);

    connect(Command1, &QPushButton::clicked, this, &FormPassword::Command1_Click);
    // Enter in the box confirms like the button.
    routeKeys(Text1, [this](int& KeyCode, int) {
        if (KeyCode == Qt::Key_Return) {
            KeyCode = 0;
            Command1_Click();
        } else if (KeyCode == Qt::Key_Escape) {
            KeyCode = 0;
            Unload();  // closed without Ok: no attempt
        }
    });
}

void FormPassword::Command1_Click()
{
    principale().reponseMotPasse(Text1->text());
    Valide = true;
    Unload();
}
