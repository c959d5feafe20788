#pragma once
// Qt's own texts (the buttons of message boxes and of the file and colour dialogs, the text boxes'
// context menus) in Simplified Chinese, like every other text of the program.

namespace tavelin {

// Installs Qt's Simplified Chinese translations into the running application, whatever the system's
// locale; false when they are not installed on this machine (Qt then keeps its English texts).
// A second call does nothing more.
bool LoadQtChineseTranslations();

} // namespace tavelin
