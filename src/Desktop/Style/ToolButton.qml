import QtQuick

// A tool button of the stock controls: drawn as every button of the program, the theme's look for its style
// classes (StyleClass.names) and its state, in the program's interface font as every other button.
Button {}
