#pragma once
// A wrong text typed with real keys into a number box of a shown window and ended by Enter or
// Tab, each message a real modal box that takes the focus before it is answered (the scripted
// dialogs with boxes shown): gives the messages that name the text, which must be one.
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "platform/ScriptedDialogs.h"

inline QStringList refusTape(QWidget& fenetre, QLineEdit* boite, Qt::Key touche, const ScriptedDialogs& d,
                             bool cliqueAvant = true, const QString& texte = QStringLiteral("abc"))
{
    QApplication::setActiveWindow(&fenetre);
    fenetre.activateWindow();
    if (cliqueAvant)
        QTest::mouseClick(boite, Qt::LeftButton);
    boite->setFocus();
    QCoreApplication::processEvents();
    boite->selectAll();
    QTest::keyClicks(boite, texte);
    QTest::keyClick(boite, touche);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return d.msgBoxTexts().filter(QString::fromUtf8("« %1 »").arg(texte));
}
