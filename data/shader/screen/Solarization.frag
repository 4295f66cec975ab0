// Each channel above its threshold turned over.
uniform sampler2D OrigPic;
uniform float ThresholdR;
uniform float ThresholdG;
uniform float ThresholdB;
void main() {
    vec3 c = texture2D(OrigPic, gl_TexCoord[0].st).rgb;
    vec3 t = vec3(ThresholdR, ThresholdG, ThresholdB);
    gl_FragColor = vec4(mix(c, vec3(1.0) - c, step(t, c)), 1.0);
}
