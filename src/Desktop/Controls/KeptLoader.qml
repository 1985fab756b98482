import QtQuick

// A loader whose item is made the first time it shows, and kept. Its file is loaded only then, by the handler of
// `make`, which names the file and the item's bindings (setSource): a page, a panel or a part most uses never show
// costs nothing until it does. `show` makes it at once, shown or not.
Loader {
    id: loader

    signal make()

    function show() {
        if (loader.active)
            return;
        loader.active = true;
        loader.make();
    }

    active: false
    onVisibleChanged: if (loader.visible)
                          loader.show()
    Component.onCompleted: if (loader.visible)
                               loader.show()
}
