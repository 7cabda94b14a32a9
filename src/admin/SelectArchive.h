#pragma once
// Choice of the season archive the archive views read: lists the archive databases of the
// archive folder of the settings and of the folder the archiving writes its season files
// to (beside the archive in use); selecting one makes it the archive in use (GlbBaseArchive)
// for the rest of the run. The settings file is never written.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/Modal.h"

class SelectArchive : public Form {
    Q_OBJECT
public:
    explicit SelectArchive(QWidget* parent = nullptr);

    void Form_Load() override;
    void List1_Click();
    // The archive's file name, as the window shows it (no folder of the machine).
    static QString nomFichier(const QString& chemin);
    void Command1_Click();

    // The archive folder of a BaseArchive value: everything before "\ZARIRION" (found
    // without regard to case, first occurrence) followed by "Zaririon\Archive".
    static QString dossierArchive(const QString& baseArchive);

    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
};
