pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A card of a merge dialog's pane in the conflict tone about files: its strong title, the first of the files one a
// line, the line on the others (no line while there are none) and what it means.
MergeCard {
    id: card

    property string title: ""
    property bool wrapsTitle: true
    property list<string> files
    property string more: ""
    property string meaning: ""

    tone: "conflict"
    lineSpacing: Theme.mergeDialog.hintSpacing

    MergeCardText {
        strong: true
        wrapMode: card.wrapsTitle ? Text.Wrap : Text.NoWrap
        text: card.title
    }
    PathLines {
        paths: card.files
    }
    MergeCardText {
        text: card.more
        visible: text.length > 0
    }
    MergeCardText {
        text: card.meaning
    }
}
