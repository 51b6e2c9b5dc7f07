#pragma once

// The decimal separator of the user's regional setting, as the window and
// the command-line tool read and write numbers with it.
char systemDecimalSeparator();
