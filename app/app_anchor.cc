// Keeps the app library non-empty while its folder fills.
