pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The page of a cherry-pick or a revert in progress: the banner with the operation's title and the line on the
// conflicts left, the conflict files and the chosen file side by side, and a footer with the markers notice,
// finishing (with the message git prepared) and asking to abort. Every word names the operation in progress.
OperationPage {
    id: view

    property pickPage page
    readonly property PickViewModel pick: view.page.pick

    objectName: "PickView"
    resolution: view.page.conflicts.resolution
    abort: view.pick !== null ? view.pick.abort : null
    bannerName: "PickBanner"
    title: view.pick !== null ? view.pick.title : ""
    remaining: view.resolution !== null ? view.resolution.viewLine : ""
    navigator: view.page.navigator
    abortTitle: view.pick !== null ? view.pick.abortTitle : ""
    keepName: "KeepPickButton"
    keepText: view.pick !== null ? view.pick.keepAction : ""
    confirmAbortName: "ConfirmAbortPickButton"
    confirmAbortText: view.pick !== null ? view.pick.confirmAbortAction : ""

    ConflictPanels {
        Layout.fillWidth: true
        Layout.fillHeight: true
        page: view.page.conflicts
    }

    actions: [
        OperationButton {
            objectName: "RequestAbortPickButton"
            text: view.pick !== null ? view.pick.abortAction : ""
            command: view.pick !== null ? view.pick.requestAbortPickCommand : null
        },
        OperationHint {
            objectName: "PickFinishHint"
            text: view.pick !== null ? view.pick.finishHint : ""
        },
        OperationButton {
            objectName: "FinishPickButton"
            finishes: true
            text: view.pick !== null ? view.pick.finishAction : ""
            command: view.pick !== null ? view.pick.finishPickCommand : null
        }
    ]
}
