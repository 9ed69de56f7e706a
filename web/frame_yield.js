// recess_yield: hands the page back to the browser for one turn of its event loop and resumes at
// once. A zero-length timer would do the same, but the browser holds back timers set from timers by
// a few milliseconds each, and a headless run yields many times a second.
mergeInto(LibraryManager.library, {
  recess_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function() {
        channel.port1.close();
        wakeUp();
      };
      channel.port2.postMessage(0);
    });
  },
});
