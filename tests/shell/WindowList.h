#pragma once
// Every window the program opens, as the tests open them: the windows of the main window's
// openers, the windows those open, and the variants another opener shows. A test that looks at
// every window (its layout, its language, its number boxes) walks this list; WindowListTest
// keeps it complete against the window classes of the sources.
#include <functional>
#include <memory>
#include <vector>

class Form;
class Zaririon;

struct Window {
    const char* name;
    std::function<std::unique_ptr<Form>(Zaririon*)> make;
    std::function<void()> closeWhenOpened;
};

std::vector<Window> windows();
