// Start-up: checks what the game needs from the browser, then fetches the
// game's code. Whatever fails to arrive is told in words a screen reader
// reads too, with a button that fetches it again; the page never waits
// for ever on "lädt".
'use strict';

(() => {
  const CodeScript = WingmereFiles.code.script;
  const CodeFile = WingmereFiles.code.wasm;
  const notice = document.getElementById('notice');
  // The page's texts, by name (texts.json, listed in the page by the build).
  const Texts = JSON.parse(document.getElementById('texts').textContent);

  function loading() {
    notice.classList.remove('error');
    notice.removeAttribute('role');
    notice.textContent = Texts.loading;
  }

  // Replaces the notice with `text`, and with a button that calls `retry`.
  function fail(text, retry, label = Texts.retry) {
    const p = document.createElement('p');
    p.textContent = text;
    notice.replaceChildren(p);
    notice.classList.add('error');
    notice.setAttribute('role', 'alert');
    notice.hidden = false;
    if (!retry) return;
    const again = document.createElement('button');
    again.type = 'button';
    again.className = 'action';
    again.textContent = label;
    again.addEventListener('click', () => {
      loading();
      retry();
    }, {once: true});
    notice.append(again);
    again.focus();
  }
  const notArrived = file => new Promise(
    retry => fail(Texts.notArrived.replace('{file}', file), retry));

  // A strip along the canvas's foot that tells what the game goes on
  // without, with a button to reload the page when that may help.
  function tell(text, reloadHelps) {
    let strip = document.getElementById('lost');
    if (!strip) {
      strip = document.createElement('div');
      strip.id = 'lost';
      strip.setAttribute('role', 'alert');
      strip.append(document.createElement('p'));
      document.getElementById('stage').append(strip);
    }
    strip.firstChild.textContent = text;
    if (reloadHelps && !strip.querySelector('button')) {
      const reload = document.createElement('button');
      reload.type = 'button';
      reload.className = 'action';
      reload.textContent = Texts.reload;
      reload.addEventListener('click', () => location.reload());
      strip.append(reload);
    }
  }
  const soundLost = path => tell(Texts.soundLost.replace('{path}', path), true);

  const missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (!window.AudioContext || !window.OfflineAudioContext)
    missing.push('Web Audio');
  if (missing.length) {
    fail(Texts.needs.replace('{what}', missing.join(Texts.needsAnd)));
    return;
  }

  // Safari before 18.4 decodes no Ogg Vorbis, the game's sounds.
  if (!document.createElement('audio').canPlayType('audio/ogg; codecs="vorbis"'))
    tell(Texts.noVorbis, false);
  WingmereFiles.hooks.arrived = n => {
    if (Wingmere.loading() &&
        !notice.classList.contains('error'))
      Wingmere.say(Texts.arrived.replace('{n}', n));
  };
  WingmereFiles.hooks.lost = soundLost;
  // The code is fetched here rather than by Emscripten's loader, so that
  // a failure is tried again, then told and fetched again when the player
  // asks. It compiles while it streams in where the host names it as
  // WebAssembly (a host that sends another type has it compiled whole),
  // from the moment this script runs: Emscripten's loader asks for it only
  // once its own script has come and run, on a phone a tenth of a second
  // or more later.
  const compile = () => WingmereFiles.withTries(CodeFile, async () => {
    const r = await fetch(CodeFile);
    if (!r.ok) return null;
    if (/^application\/wasm\b/.test(r.headers.get('Content-Type')))
      return WebAssembly.compileStreaming(r);
    return WebAssembly.compile(await r.arrayBuffer());
  });
  let compiled = compile();
  // The rest of the files follow the code and the help screen's pictures.
  // Once every file is in, the service worker stores the whole game for
  // the next visit, from the browser's cache rather than the network.
  WingmereFiles.prefetch(compiled, Wingmere.firstWait).then(() => {
    navigator.serviceWorker?.register('sw.js').catch(e => console.warn(
      Texts.noOffline.replace('{error}', e.message)));
  });
  async function instantiate(imports, done) {
    for (;;) {
      const module = await compiled;
      if (module) return done(await WebAssembly.instantiate(module, imports),
                              module);
      await notArrived(CodeFile);
      compiled = compile();
    }
  }

  window.Module = {
    print: text => console.log(text),
    printErr: text => console.error(text),
    instantiateWasm(imports, done) {
      instantiate(imports, done).catch(e => {
        console.error(e);
        fail(Texts.crashed, () => location.reload(), Texts.reload);
      });
      return {};
    },
    onAbort: () => fail(Texts.crashed, () => location.reload(), Texts.reload),
  };
  function loadScript() {
    const script = document.createElement('script');
    script.src = CodeScript;
    script.onerror = () => {
      script.remove();
      notArrived(CodeScript).then(loadScript);
    };
    document.body.append(script);
  }
  Wingmere.ready.then(loadScript);
})();
