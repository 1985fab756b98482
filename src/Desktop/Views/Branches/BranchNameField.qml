pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The name of a branch to make, in a dialog of going to a commit: the muted caption "BRANCH NAME" over the box, bound
// both ways to its draft, and the rule the name breaks beneath it.
NameField {
    id: field

    property BranchNameDraft draft: null

    label: "BRANCH NAME"
    caption: true
    name: field.draft !== null ? field.draft.name : ""
    error: field.draft !== null ? field.draft.nameError : ""
    hasError: field.draft !== null && field.draft.hasNameError
    onEdited: text => {
        if (field.draft !== null)
            field.draft.name = text;
    }
}
