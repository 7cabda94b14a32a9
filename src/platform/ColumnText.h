#pragma once
// A report shown in a message box (lines of tab-separated columns, as the day result) is
// shown as a table, so that its columns line up whatever the box's font.
#include <QString>

// The prompt as rich text with its tab-separated lines in a table (amounts to the right);
// "" for a prompt without a tab, which the box shows as plain text.
QString columnText(const QString& prompt);
