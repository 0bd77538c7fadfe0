import QtQuick
import Zqv

// A tab bar over a light band with a hairline under it.
Rectangle {
    id: root

    property Item tabBar: null

    implicitWidth: tabBar ? tabBar.implicitWidth : 400
    implicitHeight: tabBar ? tabBar.implicitHeight : 48
    color: AppColors.lightGrey

    onTabBarChanged: if (tabBar) { tabBar.parent = root; tabBar.anchors.fill = root }
    Component.onCompleted: if (tabBar) { tabBar.parent = root; tabBar.anchors.fill = root }

    Rectangle {
        z: 1
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: AppColors.hairline
    }
}
