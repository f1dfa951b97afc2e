#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

// The desktop's app store behind the game's purchases. A purchase brings up the store's own
// confirmation sheet, drawn above the game on its own layer: it says the purchase is
// simulated, names the offer and its price, and asks Buy or Cancel. Nothing is ever charged.
// Buy answers success (or, with the setting "storePurchasesFail" = "1", shows a failure
// and answers failure once it is dismissed); Cancel answers failure. One purchase at a time:
// a second request while the sheet is up is refused at once.
//
// The catalogue of localised prices is data/Config/store_catalogue.json (product id to the
// price text the store would show); a product missing from it has no price.
class StoreStandIn {
public:
    enum class Sheet { None, Confirm, Failed };
    using Done = std::function<void(bool purchased)>;

    static std::optional<std::string> LocalizedPrice(const std::string& productId);

    // brings up the sheet; done runs exactly once, from the press that ends it
    static void Purchase(const std::string& productId, const std::string& title, const std::string& price, Done done);

    // ---- what is on the screen, and its buttons (tests press them directly)
    static Sheet Showing();
    static std::string ShownTitle();
    static std::string ShownPrice();
    static void PressBuy();
    static void PressCancel();  // also dismisses the failure notice

    // ---- configuration
    static void SetPurchasesFail(bool fail);
    static void SetCatalogue(std::map<std::string, std::string> prices);  // tests
    static void ResetForTests();  // the settings' values, the catalogue read again
};
