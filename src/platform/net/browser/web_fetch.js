// The browser's side of platform/net, linked into the browser build as a JavaScript library: the
// browser's URL parser, its fetch held to the limits WebClient hands over, and its online state.
// The C++ beside this file asks; nothing here calls into the program, so a fetch's end waits in
// `flights` until the next frame's input phase takes it up (browser/web_worker.cpp).
mergeInto(LibraryManager.library, {
  $RedlineNet: {
    nextHandle: 1,
    flights: {},
    urlAnswer: '',

    // The parts as url.h has them: scheme, host, path (still percent-encoded), query, address.
    answerUrl: function (make) {
      try {
        var url = make();
        RedlineNet.urlAnswer = JSON.stringify([url.protocol.replace(/:$/, ''), url.hostname,
          url.pathname, url.search.replace(/^\?/, ''), url.href]);
      } catch (e) {
        RedlineNet.urlAnswer = '';
        return -1;
      }
      return lengthBytesUTF8(RedlineNet.urlAnswer);
    },

    // A fetch that keeps its own limits: the connect time-out until the headers are in, the total
    // time-out, the body cap (on the declared length first, then on what arrives). Redirects are
    // followed by the browser, which follows only http and https ones.
    start: function (url, connectMs, totalMs, maxBytes) {
      var flight = { done: false, status: 0, overCap: false, error: null, body: null, callOff: null };
      var timers = [], why = null;
      var finish = function (error, body) {
        if (flight.done) return;
        timers.forEach(clearTimeout);
        flight.done = true;
        flight.error = error;
        flight.body = body || new Uint8Array(0);
      };
      if (typeof fetch !== 'function' || typeof AbortController !== 'function') {
        finish('this browser has no fetch');
        return flight;
      }
      var controller = new AbortController();
      var stop = function (reason) {
        if (flight.done || why !== null) return;
        why = reason;
        controller.abort();
      };
      flight.callOff = function () { stop('the fetch was called off'); };
      timers.push(setTimeout(function () {
        stop('no answer within ' + connectMs + ' ms (timed out)');
      }, connectMs));
      timers.push(setTimeout(function () {
        stop('the answer did not end within ' + totalMs + ' ms (timed out)');
      }, totalMs));
      var overCap = function () {
        flight.overCap = true;
        stop('over the cap');
      };
      fetch(url, { signal: controller.signal, credentials: 'omit', redirect: 'follow',
                   referrerPolicy: 'no-referrer' })
        .then(function (response) {
          clearTimeout(timers[0]);
          flight.status = response.status;
          var declared = Number(response.headers.get('Content-Length'));
          if (declared > maxBytes) { overCap(); return null; }
          if (!response.body) {
            return response.arrayBuffer().then(function (b) {
              if (b.byteLength > maxBytes) overCap(); else finish(null, new Uint8Array(b));
            });
          }
          var reader = response.body.getReader(), chunks = [], size = 0;
          var take = function (part) {
            if (part.done) {
              var body = new Uint8Array(size), at = 0;
              chunks.forEach(function (c) { body.set(c, at); at += c.length; });
              finish(null, body);
              return null;
            }
            size += part.value.length;
            if (size > maxBytes) { overCap(); return null; }
            chunks.push(part.value);
            return reader.read().then(take);
          };
          return reader.read().then(take);
        })
        .catch(function (e) {
          finish(why !== null ? why : 'the fetch failed (' + (e && e.message ? e.message : e) + '): no ' +
                 'connection, a redirect to other than http or https, or a host that does not let ' +
                 'this page read its answer');
        })
        .then(function () {
          if (why !== null) finish(why);
        });
      return flight;
    },
  },

  redline_url_parse__deps: ['$RedlineNet'],
  redline_url_parse: function (text, base) {
    return RedlineNet.answerUrl(function () {
      return base ? new URL(UTF8ToString(text), UTF8ToString(base)) : new URL(UTF8ToString(text));
    });
  },
  redline_url_parse_on_page__deps: ['$RedlineNet'],
  redline_url_parse_on_page: function (text) {
    return RedlineNet.answerUrl(function () { return new URL(UTF8ToString(text), document.baseURI); });
  },
  redline_url_answer__deps: ['$RedlineNet'],
  redline_url_answer: function (out, size) {
    stringToUTF8(RedlineNet.urlAnswer, out, size);
  },

  redline_fetch_start__deps: ['$RedlineNet'],
  redline_fetch_start: function (url, connectMs, totalMs, maxBytes) {
    var handle = RedlineNet.nextHandle++;
    RedlineNet.flights[handle] = RedlineNet.start(UTF8ToString(url), connectMs, totalMs, maxBytes);
    return handle;
  },
  // -1 while under way; then the body's length.
  redline_fetch_poll__deps: ['$RedlineNet'],
  redline_fetch_poll: function (handle) {
    var flight = RedlineNet.flights[handle];
    return flight && flight.done ? flight.body.length : -1;
  },
  redline_fetch_status__deps: ['$RedlineNet'],
  redline_fetch_status: function (handle) {
    return RedlineNet.flights[handle].status;
  },
  redline_fetch_over_cap__deps: ['$RedlineNet'],
  redline_fetch_over_cap: function (handle) {
    return RedlineNet.flights[handle].overCap ? 1 : 0;
  },
  // -1 when the fetch has no error; then the error text's length in bytes.
  redline_fetch_error_length__deps: ['$RedlineNet'],
  redline_fetch_error_length: function (handle) {
    var error = RedlineNet.flights[handle].error;
    return error === null ? -1 : lengthBytesUTF8(error);
  },
  redline_fetch_error__deps: ['$RedlineNet'],
  redline_fetch_error: function (handle, out, size) {
    stringToUTF8(RedlineNet.flights[handle].error || '', out, size);
  },
  redline_fetch_body__deps: ['$RedlineNet'],
  redline_fetch_body: function (handle, out) {
    HEAPU8.set(RedlineNet.flights[handle].body, out);
  },
  // Calls the fetch off if it is still under way, and lets its answer go.
  redline_fetch_forget__deps: ['$RedlineNet'],
  redline_fetch_forget: function (handle) {
    var flight = RedlineNet.flights[handle];
    if (flight && !flight.done && flight.callOff) flight.callOff();
    delete RedlineNet.flights[handle];
  },

  // 0 offline, 1 on a carrier's network (where the browser tells), 2 otherwise.
  redline_network_state: function () {
    if (typeof navigator === 'undefined' || navigator.onLine === false) return 0;
    var connection = navigator.connection;
    return connection && connection.type === 'cellular' ? 1 : 2;
  },
});
