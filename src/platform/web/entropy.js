// The runtime's source of random bytes (/dev/random, /dev/urandom, getentropy), chosen
// when the first byte is read instead of when the file system is set up. Under node the
// choice loads node's crypto module, about a sixteenth of the headless game's start, and a
// run seldom reads a random byte (the game's randomness comes from its own seeded
// generator). The bytes come from the same place as before: the browser's
// crypto.getRandomValues, else node's crypto.randomBytes.
mergeInto(LibraryManager.library, {
  $getRandomDevice: function () {
    var next = null;
    function choose() {
      if (typeof crypto == 'object' && typeof crypto['getRandomValues'] == 'function') {
        var one = new Uint8Array(1);
        return function () { crypto.getRandomValues(one); return one[0]; };
      }
      if (ENVIRONMENT_IS_NODE) {
        var nodeCrypto = require('crypto');
        return function () { return nodeCrypto['randomBytes'](1)[0]; };
      }
      return function () { abort('no source of random bytes (crypto) in this environment'); };
    }
    return function () {
      if (!next) next = choose();
      return next();
    };
  },
});
