import QtQuick
import Zqv

// The vendor tabs of the nearest DrugVendorsBloc: "All", its vendors, "Other". With
// `enabledIds` set only "All", "Other" and the vendors of those ids can be picked.
ZqvTabsSection {
    id: root

    property DrugVendorsBloc vendorsBloc: BlocProvider.of("DrugVendorsBloc") as DrugVendorsBloc
    readonly property var vendorsState: vendorsBloc ? vendorsBloc.state : undefined
    property var enabledIds: undefined

    objectName: "vendorTabs"
    brightness: "light"
    items: ProductScreens.vendorTabs(vendorsState ? vendorsState.vendors : [])
    labelOf: tab => tab.name
    selectedItem: items[ProductScreens.selectedTab(vendorsState ? vendorsState.vendors : [],
                                                   vendorsState ? vendorsState.selectedVendor : undefined)]
    enabledItems: enabledIds === undefined ? undefined
                                           : items.filter(tab => ProductScreens.tabEnabled(tab, enabledIds))
    onItemSelected: (chip, tab) => {
        if (!vendorsBloc)
            return;
        vendorsBloc.send("vendorSelected", tab.id === undefined ? {} : {
            "vendor": {
                "id": tab.id,
                "name": tab.name
            }
        });
    }
}
