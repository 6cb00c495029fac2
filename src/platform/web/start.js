// Start-up, the page's first module: checks what the game needs from the
// browser, then fetches the game's code. Whatever fails to arrive is told
// in words a screen reader reads too, with a button that fetches it again;
// the page never waits for ever on "lädt".
import {code, hooks, prefetch, withTries} from './files.js';
import {firstWait, mode, notice, say, Texts} from './mode.js';
import {ready} from './page.js';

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
const crashed = () => fail(Texts.crashed, () => location.reload(),
                           Texts.reload);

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

// What the game needs and this browser lacks, in words.
function lacking() {
  const missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (!window.AudioContext || !window.OfflineAudioContext)
    missing.push('Web Audio');
  return missing.join(Texts.needsAnd);
}

// The code is fetched here rather than by Emscripten's loader, so that a
// failure is tried again, then told and fetched again when the player
// asks. It compiles where the host names it as WebAssembly (a host that
// sends another type has it compiled whole), from the moment this script
// runs: Emscripten's loader asks for it only once its own script has come
// and run, on a phone a tenth of a second or more later.
const compile = () => withTries(code.wasm, async () => {
  const r = await fetch(code.wasm);
  if (!r.ok) return null;
  if (/^application\/wasm\b/.test(r.headers.get('Content-Type')))
    return WebAssembly.compileStreaming(r);
  return WebAssembly.compile(await r.arrayBuffer());
});

async function instantiate(compiled, imports, done) {
  for (;;) {
    const module = await compiled;
    if (module) return done(await WebAssembly.instantiate(module, imports),
                            module);
    await notArrived(code.wasm);
    compiled = compile();
  }
}

// Emscripten's loader, given the code compiled here.
function loadCode(compiled) {
  window.Module = {
    print: text => console.log(text),
    printErr: text => console.error(text),
    instantiateWasm(imports, done) {
      instantiate(compiled, imports, done).catch(e => {
        console.error(e);
        crashed();
      });
      return {};
    },
    onAbort: crashed,
  };
  const script = document.createElement('script');
  script.src = code.script;
  script.onerror = () => {
    script.remove();
    notArrived(code.script).then(() => loadCode(compiled));
  };
  document.body.append(script);
}

function start() {
  const missing = lacking();
  if (missing) {
    fail(Texts.needs.replace('{what}', missing));
    return;
  }
  // Safari before 18.4 decodes no Ogg Vorbis, the game's sounds.
  if (!document.createElement('audio').canPlayType('audio/ogg; codecs="vorbis"'))
    tell(Texts.noVorbis, false);
  hooks.arrived = n => {
    if (mode() === 'loading' && !notice.classList.contains('error'))
      say(Texts.arrived.replace('{n}', n));
  };
  hooks.lost = path => tell(Texts.soundLost.replace('{path}', path), true);
  const compiled = compile();
  // The rest of the files follow the code and the help screen's pictures.
  // Once every file is in, the service worker stores the whole game for
  // the next visit, from the browser's cache rather than the network.
  prefetch(compiled, firstWait).then(() => {
    navigator.serviceWorker?.register('sw.js').catch(e => console.warn(
      Texts.noOffline.replace('{error}', e.message)));
  });
  ready.then(() => loadCode(compiled));
}
start();
