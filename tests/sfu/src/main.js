// Starts the test media server on loopback and prints its port as one JSON line.
// Options: --port N (0: any free port) --api-key K --api-secret S --control-key C,
// --ping-interval and --ping-timeout in seconds (what joins tell clients).
// The secret and the control key may come from KELVARA_SFU_API_SECRET and
// KELVARA_SFU_CONTROL_KEY instead, out of sight of other users' process lists.
import { parseArgs } from 'node:util';
import { TestSfu } from './server.js';

const { values } = parseArgs({
  options: {
    port: { type: 'string', default: '0' },
    'api-key': { type: 'string', default: 'kelvara-test' },
    'api-secret': { type: 'string' },
    'control-key': { type: 'string' },
    'resume-grace-ms': { type: 'string', default: '15000' },
    'ping-interval': { type: 'string', default: '5' },
    'ping-timeout': { type: 'string', default: '15' },
    verbose: { type: 'boolean', default: false },
  },
});
values['api-secret'] ??= process.env.KELVARA_SFU_API_SECRET;
values['control-key'] ??= process.env.KELVARA_SFU_CONTROL_KEY;
if (!values['api-secret'] || !values['control-key']) {
  console.error('--api-secret and --control-key are required');
  process.exit(2);
}
const sfu = new TestSfu({
  apiKey: values['api-key'],
  apiSecret: values['api-secret'],
  controlKey: values['control-key'],
  resumeGraceMs: Number(values['resume-grace-ms']),
  pingInterval: Number(values['ping-interval']),
  pingTimeout: Number(values['ping-timeout']),
  log: values.verbose ? (line) => console.error(`sfu: ${line}`) : () => {},
});
const port = await sfu.listen(Number(values.port), '127.0.0.1');
console.log(JSON.stringify({ port }));
// Ends with its parent: a closed stdin means the test that started it is gone.
process.stdin.on('end', () => sfu.close().then(() => process.exit(0)));
process.stdin.resume();
for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => sfu.close().then(() => process.exit(0)));
