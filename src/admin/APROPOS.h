#pragma once
// The about box: the workstation's operating system and battery state.
#include <QLabel>
#include <QPushButton>

#include "platform/Modal.h"

class APROPOS : public Form {
    Q_OBJECT
public:
    explicit APROPOS(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command3D1_Click();

    // The operating-system line for a platform code and version; empty for a code the box
    // does not know.
    static QString texteSysteme(int plateforme, float version);
    // The battery line for a status code; a code the box does not know writes nothing, so
    // the line keeps `avant`.
    static QString texteBatterie(int etat, const QString& avant = {});

    QLabel* OS = nullptr;
    QLabel* Bat = nullptr;
    QPushButton* Command3d1 = nullptr;
};
