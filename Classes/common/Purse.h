#pragma once

// The player's gems and prop stocks: every price is taken and every grant is
// added here, so a payment is checked in one place and an amount never wraps.
class Purse {
public:
    Purse() = delete;

    // value + amount, held to the int range instead of wrapping.
    static int add(int value, int amount);

    static int gems();
    static void addGems(int amount);
    // Takes `price` gems when the player has that many. Otherwise takes
    // nothing, logs "<who>: <gems> gems do not pay for <what>" and gives false.
    static bool trySpendGems(int price, const char* who, const char* what);

    // The stock of a prop (PropType); 0 for a code that names none.
    static int stock(int prop);
    // Adds to a prop's stock; a code that names no prop is logged and ignored.
    static void addStock(int prop, int amount);
    // Takes `count` of a prop when the stock holds that many; false otherwise.
    static bool trySpendStock(int prop, int count);
};
