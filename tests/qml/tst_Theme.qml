import QtQuick
import QtTest
import Zqv

TestCase {
    name: "Theme"

    function test_fontIsOpenSans() {
        compare(AppTheme.fontFamily, "Open Sans")
        compare(AppTheme.bodyMedium.family, "Open Sans")
    }

    function test_textRoles_data() {
        return [
            { tag: "headlineLarge", font: AppTheme.headlineLarge, size: 32, weight: Font.Normal },
            { tag: "headlineMedium", font: AppTheme.headlineMedium, size: 28, weight: Font.Normal },
            { tag: "headlineSmall", font: AppTheme.headlineSmall, size: 24, weight: Font.Normal },
            { tag: "titleLarge", font: AppTheme.titleLarge, size: 22, weight: Font.DemiBold },
            { tag: "titleMedium", font: AppTheme.titleMedium, size: 19, weight: Font.DemiBold },
            { tag: "titleSmall", font: AppTheme.titleSmall, size: 16, weight: Font.DemiBold },
            { tag: "bodyLarge", font: AppTheme.bodyLarge, size: 16, weight: Font.Normal },
            { tag: "bodyMedium", font: AppTheme.bodyMedium, size: 14, weight: Font.Normal },
            { tag: "bodySmall", font: AppTheme.bodySmall, size: 12, weight: Font.Normal },
        ]
    }

    function test_textRoles(data) {
        compare(data.font.pixelSize, data.size)
        compare(data.font.weight, data.weight)
    }

    function test_inputBorderColour_data() {
        return [
            { tag: "enabled", focused: false, error: false, colour: "#28000000" },
            { tag: "focused", focused: true, error: false, colour: "#1e65ba" },
            { tag: "error", focused: false, error: true, colour: "#f44336" },
            { tag: "focused with error", focused: true, error: true, colour: "#1e65ba" },
        ]
    }

    function test_inputBorderColour(data) {
        compare(AppTheme.inputBorderColor(data.focused, data.error), Qt.color(data.colour))
    }

    function test_significanceFlag_data() {
        return [
            { tag: "caution", text: "Use with caution", colour: "#f9a825" },
            { tag: "directed", text: "Use as directed", colour: "#62c888" },
            { tag: "attention", text: "Needs attention", colour: "#d32f2f" },
        ]
    }

    function test_significanceFlag(data) {
        compare(AppColors.drugsSignificanceFlag(data.text), Qt.color(data.colour))
    }

    function test_unknownSignificanceHasNoColour() {
        compare(AppColors.drugsSignificanceFlag("use with caution"), undefined)
        compare(AppColors.drugsSignificanceFlag("toString"), undefined)
    }
}
