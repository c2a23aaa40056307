// Keeps the fixture library non-empty while the fixture folder grows.
