pragma Singleton
import QtQuick
import Zqv

// The one theme: colour scheme, text roles in Open Sans, input and button styles.
QtObject {
    readonly property string fontFamily: AppFonts.family

    // Colour scheme (light); "textOn…" are the colours drawn on the matching surface.
    readonly property color primary: "#1E65BA"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color primaryContainer: "#4394D5"
    readonly property color secondary: "#4394D5"
    readonly property color textOnSecondary: "#000000"
    readonly property color error: "#B00020"
    readonly property color textOnError: "#FFFFFF"
    readonly property color background: "#FFFFFF"
    readonly property color textOnBackground: "#000000"
    readonly property color surface: "#FFFFFF"
    readonly property color textOnSurface: "#000000"
    readonly property color primaryVariant: "#3700B3"
    readonly property color secondaryVariant: "#018786"

    // Text roles; every one is black.
    readonly property color textColor: "#000000"
    readonly property font displayLarge: Qt.font({ family: fontFamily, pixelSize: 96, weight: Font.Light })
    readonly property font displayMedium: Qt.font({ family: fontFamily, pixelSize: 60, weight: Font.Light })
    readonly property font displaySmall: Qt.font({ family: fontFamily, pixelSize: 48 })
    readonly property font headlineLarge: Qt.font({ family: fontFamily, pixelSize: 32 })
    readonly property font headlineMedium: Qt.font({ family: fontFamily, pixelSize: 28 })
    readonly property font headlineSmall: Qt.font({ family: fontFamily, pixelSize: 24 })
    readonly property font titleLarge: Qt.font({ family: fontFamily, pixelSize: 22, weight: Font.DemiBold })
    readonly property font titleMedium: Qt.font({ family: fontFamily, pixelSize: 19, weight: Font.DemiBold })
    readonly property font titleSmall: Qt.font({ family: fontFamily, pixelSize: 16, weight: Font.DemiBold })
    readonly property font bodyLarge: Qt.font({ family: fontFamily, pixelSize: 16 })
    readonly property font bodyMedium: Qt.font({ family: fontFamily, pixelSize: 14 })
    readonly property font bodySmall: Qt.font({ family: fontFamily, pixelSize: 12 })
    readonly property font labelLarge: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.Medium })
    readonly property font labelMedium: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Medium })
    readonly property font labelSmall: Qt.font({ family: fontFamily, pixelSize: 10 })

    // Section titles of detail pages: body-medium, weight 600, grey.
    readonly property font detailsTitleFont: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.DemiBold })
    readonly property color detailsTitleColor: "#9E9E9E"

    // Elevated buttons: 20 × 15 padding, flat, body-large label, corner radius 5.
    readonly property real elevatedButtonHorizontalPadding: 20
    readonly property real elevatedButtonVerticalPadding: 15
    readonly property real elevatedButtonRadius: 5
    readonly property font elevatedButtonFont: bodyLarge

    // Input decoration.
    readonly property color hintColor: "#B2000000"
    readonly property font hintFont: Qt.font({ family: fontFamily, pixelSize: 14, italic: true })
    readonly property real inputHorizontalPadding: 15
    readonly property real inputVerticalPadding: 10
    readonly property color inputFill: "#FFFFFF"
    readonly property real inputRadius: 5
    readonly property color inputBorder: "#28000000"
    readonly property color inputFocusedBorder: "#1E65BA"
    readonly property color inputErrorBorder: "#F44336"

    /// The border colour of an input in the given state.
    function inputBorderColor(focused: bool, hasError: bool): color {
        if (focused)
            return inputFocusedBorder
        return hasError ? inputErrorBorder : inputBorder
    }
}
