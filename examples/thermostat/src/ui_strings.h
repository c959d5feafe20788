/*
 * Declares the UI texts; pointers and characters are both constant.
 */
#ifndef UI_STRINGS_H
#define UI_STRINGS_H

extern const char *const ui_title;
extern const char *const ui_status;

#endif
