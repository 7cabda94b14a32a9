#pragma once
// The client pick list: the clients of the query its caller left in GlbSqlClient (read
// from the client search database when one is set, else from the main database). Enter
// copies the chosen client into the caller's client fields (the till, code 1, or the
// rental contract, code 2, in GlbAppelListeClient) and closes; Esc closes without copying.
#include <array>

#include <QString>

#include "platform/Modal.h"

class FlexGrid;

class LocClient : public Form {
    Q_OBJECT
public:
    explicit LocClient(QWidget* parent = nullptr);

    FlexGrid* Grid1 = nullptr;

    void Form_Load() override;
    void EnteteGrilleClient();
    void RempliGrilleClient();
    void Grid1_KeyDown(int& KeyCode, int Shift);

    // Header texts of columns 1 to 6, slots 0 to 5.
    std::array<QString, 10> Entete{};

private:
    QString baseListe() const;
};
