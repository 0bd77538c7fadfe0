import QtQuick
import Zqv

// "My Photos and Notes", shown to a signed-in patient whose patient id is known; a loader
// while the sign-in is not settled, nothing for anyone else.
Item {
    id: root

    property string upc
    readonly property ProductAccess access: accessOf(root)
    readonly property bool settled: !!access && access.authCase !== "initial"

    // The sign-in view of the page's holders (ProductPageHolders), which know its patient.
    function accessOf(item): ProductAccess {
        for (let p = item.parent; p; p = p.parent)
            if ("pagePatientId" in p && "access" in p)
                return p.access;
        return null;
    }

    objectName: "myPhotosAndNotes"
    implicitHeight: !settled ? loader.implicitHeight : (access.showsPatientBlock ? block.implicitHeight : 0)

    CenteredLoader {
        id: loader
        width: root.width
        implicitHeight: 60
        visible: !root.settled
    }

    // Made only for the patient it is shown to: the photos' strip, viewer and capture pages
    // and the note's field are not built for anyone else.
    Loader {
        id: block
        width: root.width
        active: root.settled && root.access.showsPatientBlock
        visible: active
        sourceComponent: Column {
            spacing: 10
            Text {
                text: "My Photos and Notes"
                textFormat: Text.PlainText
                font: AppTheme.titleLarge
                color: AppTheme.textColor
            }
            // Their holders are made when they first read them: only once the block is shown.
            MyPhotos {
                width: parent.width
                upc: root.upc // qmllint disable unqualified
                active: block.visible // qmllint disable unqualified
            }
            Rectangle {
                width: parent.width
                height: 1
                color: AppColors.hairline
            }
            MyNotes {
                width: parent.width
                active: block.visible // qmllint disable unqualified
            }
        }
    }
}
